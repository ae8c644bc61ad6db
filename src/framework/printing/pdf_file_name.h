#pragma once

#include <QString>

#include <string_view>

namespace kmf {

// The PDF file proposed for a document kept at documentPath (the file
// system's own bytes): the document's folder, its name without extension and
// ".pdf". A document with no path yet goes into the home folder as unnamed.
QString ProposedPdfFile(std::string_view documentPath, std::string_view unnamed);

}  // namespace kmf
