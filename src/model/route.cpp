/*
 * Prints, empties and streams a route's three texts; loading reads them in the order storing
 * writes them, and that order is all that tells them apart.
 */
#include "model/route.h"

namespace keelmark {

void TRoute::printOn(std::ostream& out) const
{
    out << startLocation.view() << ' ' << endLocation.view() << ' ' << chartUsed.view();
    out.put('\0');
}

void TRoute::clear()
{
    startLocation.clear();
    endLocation.clear();
    chartUsed.clear();
}

bool TRoute::loadFields(TObjectReader& reader)
{
    reader.getText(startLocation.field());
    reader.getText(endLocation.field());
    reader.getText(chartUsed.field());
    // One check is enough, since a reader that failed stays failed.
    return !reader.failed();
}

void TRoute::storeFields(TObjectWriter& writer) const
{
    writer.putText(startLocation.c_str());
    writer.putText(endLocation.c_str());
    writer.putText(chartUsed.c_str());
}

}  // namespace keelmark
