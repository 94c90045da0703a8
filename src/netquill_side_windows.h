// The names and shortcuts of the windows that open beside the calculator, so
// that each can open another through the window kit without knowing its
// class. The windows beside the calculator open with Ctrl+Shift and a key of
// their own: S for Subnets, 6 for IPv6, P for the Address Plan; C copies the
// report, and Ctrl+C/V/X/A stay with the text fields. A context menu's item
// has its shortcut after the tab.
#ifndef NETQUILL_NETQUILL_SIDE_WINDOWS_H
#define NETQUILL_NETQUILL_SIDE_WINDOWS_H

#include <wx/defs.h>

constexpr int SUBNETS_KEY = 'S';
constexpr int SUBNETS_MODIFIERS = wxMOD_CONTROL | wxMOD_SHIFT;
constexpr const char SUBNETS_ITEM[] = "&Subnets...\tCtrl+Shift+S";

constexpr int IPV6_KEY = '6';
constexpr int IPV6_MODIFIERS = wxMOD_CONTROL | wxMOD_SHIFT;
constexpr const char IPV6_ITEM[] = "IPv&6...\tCtrl+Shift+6";

constexpr int PLAN_KEY = 'P';
constexpr int PLAN_MODIFIERS = wxMOD_CONTROL | wxMOD_SHIFT;
constexpr const char PLAN_ITEM[] = "Address &Plan...\tCtrl+Shift+P";

#endif
