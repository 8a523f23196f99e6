#pragma once
// The command line that runs an executable inside bubblewrap, walled off as far as the
// machine allows: every namespace of its own (--unshare-all: no network, no other
// process, no user of the machine, no shared memory), killed when bubblewrap ends
// (--die-with-parent), itself the first process of its process namespace, so that
// bubblewrap waits for it and its CPU time counts as bubblewrap's (--as-pid-1: it
// starts no process that would need a reaper), an empty environment (--clearenv), and
// a root of its own that holds /usr read-only, the links or read-only folders of the
// top-level system folders that lead into it (/bin, /lib, /lib64...), the loader's
// cache, and a /proc of its own namespace (which a sanitizer's runtime reads). No home
// folder, no /etc, no /tmp.
#include <string>
#include <vector>

namespace sandbox {

// bubblewrap, its options and "--" and the path of the executable inside it; the
// executable's arguments follow.
std::vector<std::string> bubblewrapArguments(const std::string& bubblewrap, const std::string& executable);

} // namespace sandbox
