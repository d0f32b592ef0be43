#include "suite/brolist/known.h"

namespace brolist {

const std::vector<KnownBrowser> &knownBrowsers() {
    static const std::vector<KnownBrowser> table = {
        {"iexplore.exe", {"Internet Explorer\\iexplore.exe"}},
        {"netscape.exe",
         {"Netscape\\Communicator\\Program\\netscape.exe", "Netscape\\Program\\netscape.exe",
          "Netscape\\Netscape Browser\\netscape.exe"}},
        {"netscp.exe", {"Netscape\\Netscape\\netscp.exe"}},
        {"netscp6.exe", {"Netscape\\Netscape 6\\netscp6.exe"}},
        {"navigator.exe", {"Netscape\\Navigator 9\\navigator.exe"}},
        {"mozilla.exe", {"mozilla.org\\Mozilla\\mozilla.exe"}},
        {"firefox.exe", {"Mozilla Firefox\\firefox.exe"}},
        {"opera.exe", {"Opera\\opera.exe"}},
        {"chrome.exe", {"Google\\Chrome\\Application\\chrome.exe"}},
        {"msedge.exe", {"Microsoft\\Edge\\Application\\msedge.exe"}},
    };
    return table;
}

}  // namespace brolist
