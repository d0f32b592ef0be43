/*
 * Implements Hook by owning a LogClient behind an opaque pointer. The constructor connects and
 * sets a 20000 timeout. send converts the arguments to wire form and turns a failed request into
 * "<no reply>".
 */
#include "hooks/client/logclient.h"
#include "tests/sink/plugin_fixture.h"

namespace {
hookclient::LogClient *client(void *impl) { return static_cast<hookclient::LogClient *>(impl); }
}  // namespace

Hook::Hook(const std::string &address) : impl_(new hookclient::LogClient) {
    client(impl_)->connect(address);
    client(impl_)->setTimeout(20000);
}

Hook::~Hook() { delete client(impl_); }

bool Hook::connected() const { return client(impl_)->connected(); }

std::string Hook::send(const std::string &type, const std::vector<std::string> &args) {
    std::vector<hookclient::Arg> wire(args.begin(), args.end());
    std::string reply;
    if (!client(impl_)->request(type, wire, &reply)) return "<no reply>";
    return reply;
}
