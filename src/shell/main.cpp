#include "shell/MainUI.h"
#include "shell/VentoramaApplication.h"

int main(int argc, char* argv[])
{
    TVentoramaApplication app(argc, argv);
    TFrm_Ventorama window;
    window.show();
    window.StartDatabases();
    return app.exec();
}
