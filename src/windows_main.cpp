// The windows' entry point, which netquill hands over to when the command line
// asks for the windows. It reads the command line again for the address to
// start on (it answers it all the same when started by hand).
#include <wx/init.h>

#include "netquill.h"
#include "netquill_cli.h"
#include "netquill_cli_common.h"

// The application object's factory, for wxEntry; the window tests have their
// own main and their own factory.
wxIMPLEMENT_APP_NO_MAIN(Netquill_App);

int main(int argc, char** argv)
{
    const int status = Run_Command_Line(argc, argv, &start_request);
    if (status != START_WINDOWS)
        return status;

    Choose_Display_Backend();
    // GTK is given the program's name alone, so that it never takes the
    // address or the options for its own.
    int toolkit_argc = 1;
    char* toolkit_argv[] = {argv[0], nullptr};
    return wxEntry(toolkit_argc, toolkit_argv);
}
