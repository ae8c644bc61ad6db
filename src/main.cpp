#include "app/route_app.h"

int main(int argc, char** argv)
{
    keelmark::TRouteApp app(argc, argv);
    return app.Run();
}
