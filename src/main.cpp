// The program's entry point: the toolkit starts Netquill_App.
#include "netquill.h"

wxIMPLEMENT_APP(Netquill_App);
