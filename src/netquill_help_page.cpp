// The help window's reference page, as HTML.
#include "netquill_help_page.h"

#include "lumolib_win.h"

// Holds the help window's page as pieces of a single HTML document and joins them onto a caller's
// string. The order of the table is the order of the page: the first piece opens the document and
// the last one with text closes it. Many pieces are not complete by themselves, as a table is
// opened in one, filled by the next and closed at the end of its last row. The first address
// table, for example, opens in the second piece and closes in the eighth, after Class E. A row
// added at the end of a table must take over the closing tags.
const char* help_html_data[48] = {
    "<HTML><Body BgColor=#ece9d8><Basefont Size=2><B>IP Address Basic Information</B><Br><Br><Basefont Size=1>",
    "<B>IP Address Space</B><Table border=1 cellpadding=3>",
    "<Tr><Td Align=center><Basefont Size=1><B>Class</B></Td><Td Align=center><Basefont Size=1><B>Address Space</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class A</Td><Td><Basefont Size=1>0.0.0.0 - 127.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class B</Td><Td><Basefont Size=1>128.0.0.0 - 191.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class C</Td><Td><Basefont Size=1>192.0.0.0 - 223.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class D</Td><Td><Basefont Size=1>224.0.0.0 - 239.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class E</Td><Td><Basefont Size=1>240.0.0.0 - 255.255.255.255</Td></Tr></Table><Br>",
    "<Table border=0 cellpadding=1><Basefont Size=1>",
    "<Tr><Td><Basefont Size=1><B>Default Route Address:</B></Td><Td><Basefont Size=1>  0.0.0.0 /0</Td></Tr>",
    "<Tr><Td><Basefont Size=1><B>Local Broadcast Address:</B></Td><Td><Basefont Size=1>  255.255.255.255 /32</Td></Tr>",
    "<Tr><Td><Basefont Size=1><B>Local Loopback Address:</B></Td><Td><Basefont Size=1>  127.0.0.0 /8</Td></Tr>",
    "<Tr><Td><Basefont Size=1><B>Link Local Address:</B></Td><Td><Basefont Size=1>  169.254.0.0 /16</Td></Tr></Table><Br><Br>",
    "<B>Private IP Address Space</B><Table border=1 cellpadding=3><Basefont Size=1>",
    "<Tr><Td Align=center><Basefont Size=1><B>Class</B></Td><Td Align=center><Basefont Size=1><B>Address Space</B></Td><Td Align=center><Basefont Size=1><B>Mask</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class A</Td><Td><Basefont Size=1>10.0.0.0 - 10.255.255.255</Td><Td Align=left>255.0.0.0</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class B</Td><Td><Basefont Size=1>172.16.0.0 - 172.31.255.255</Td><Td Align=left>255.240.0.0</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Class C</Td><Td><Basefont Size=1>192.168.0.0 - 192.168.255.255</Td><Td Align=left>255.255.0.0</Td></Tr></Table><Br><Br><Br>",
    "<B>Multicast Address Space</B><Table border=1 cellpadding=3><Basefont Size=1>",
    "<Tr><Td Align=center><Basefont Size=1><B>Name</B></Td><Td Align=center><Basefont Size=1><B>Address Space</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>Reserved Link Local Multicast</Td><Td><Basefont Size=1>224.0.0.0 - 224.0.0.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Global Scoped Address</Td><Td><Basefont Size=1>224.0.1.0 - 238.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Administratively Scoped Address</Td><Td><Basefont Size=1>239.0.0.0 - 239.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>Source Specific Multicast Address</Td><Td><Basefont Size=1>232.0.0.0 - 232.255.255.255</Td></Tr>",
    "<Tr><Td><Basefont Size=1>GLOP Address</Td><Td><Basefont Size=1>233.0.0.0 - 233.255.255.255</Td></Tr></Table><Br><Br>",
    "<B>Reserved Multicast Address</B><Table border=1 cellpadding=3><Basefont Size=1>",
    "<Tr><Td Align=center><Basefont Size=1><B>Address</B></Td><Td Align=center><Basefont Size=1><B>Name</B></Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.0</Td><Td><Basefont Size=1>Resrved Base Address</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.1</Td><Td><Basefont Size=1>All Systems on this Subnet</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.2</Td><Td><Basefont Size=1>All Routers on this Subnet</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.4</Td><Td><Basefont Size=1>DVMRP Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.5</Td><Td><Basefont Size=1>OSPF All Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.6</Td><Td><Basefont Size=1>OSPF Designated Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.9</Td><Td><Basefont Size=1>RIP2 Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.10</Td><Td><Basefont Size=1>IGRP Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.12</Td><Td><Basefont Size=1>DHCP Server / Relay Agent</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.13</Td><Td><Basefont Size=1>All PIM Routers</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.14</Td><Td><Basefont Size=1>RSVP Encapsulation</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.18</Td><Td><Basefont Size=1>VRRP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.22</Td><Td><Basefont Size=1>IGMP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.24</Td><Td><Basefont Size=1>OSPF-TE</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.0.102</Td><Td><Basefont Size=1>HSRP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.1.1</Td><Td><Basefont Size=1>NTP</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.1.39</Td><Td><Basefont Size=1>cisco-rp-announce</Td></Tr>",
    "<Tr><Td><Basefont Size=1>224.0.1.40</Td><Td><Basefont Size=1>cisco-rp-discovery</Td></Tr></Table><Br><Br></HTML>",
    nullptr,
    nullptr,
    nullptr,
};

// Adds the pieces to whatever page already holds, despite the name: a string with text in it keeps
// that text in front, and a second call on the same string gives the page twice. Pass an empty
// string to get the page alone. The pointer is used without a test, so it must not be null. The
// result is HTML source, the form that MyDialog_Help::Initialize_Page hands to its view.
void Set_Original_HTML_Page(wxString* page)
{
    // One string is used for every piece, so the loop relies on the conversion replacing the old
    // text; if it added to it, earlier pieces would be repeated.
    wxString line;
    // The count ends the loop, not a null entry. The table has 45 pieces of text followed by three
    // nulls, so HELP_HTML_LINES has to be compared with the table whenever a piece is added or
    // taken out: too small a count cuts off the end of the page, closing tags included.
    for (int i = 0; i < HELP_HTML_LINES; ++i) {
        // No line break is put between pieces, so a word or tag carried over from one to the next
        // would be joined directly.
        wx_change_str_c_to_wx(&line, help_html_data[i]);
        *page += line;
    }
}
