#include "model/HandleProjects.h"
#include "shell/MainUI.h"
#include "shell/SingleInstance.h"
#include "shell/VentoramaApplication.h"

int main(int argc, char* argv[])
{
    TVentoramaApplication app(argc, argv);
    // A second start brings the running program forward instead of sharing its files.
    TSingleInstance instance(THandleProjects::GetWorkingFolder());
    if (!instance.TakeLock())
        return 0;
    TFrm_Ventorama window;
    instance.Listen([&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    window.show();
    window.StartDatabases();
    return app.exec();
}
