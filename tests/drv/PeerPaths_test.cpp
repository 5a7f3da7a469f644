// The scripted devices' ports as a driver meets them: each peer's path is its
// own and goes with it, so a driver that reopens its port by path after its
// device went away opens nothing, even when the kernel has given the gone
// terminal's number to the next peer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "support/PtyPeer.h"
#include "support/SasHost.h"
#include "terminal/drv/TSerialPort.h"

namespace {

// A peer kind, made behind its path.
struct PeerKind {
    const char* name;
    std::function<std::shared_ptr<void>(std::string& path)> make;
};

const PeerKind kPeerKinds[] = {
    {"scripted device",
     [](std::string& path) {
         auto peer = std::make_shared<PtyPeer>([](const Bytes&) { return 1; }, [](const Bytes&) { return Bytes(); });
         path = peer->Path();
         return std::shared_ptr<void>(peer);
     }},
    {"SAS host",
     [](std::string& path) {
         auto host = std::make_shared<SasHost>();
         path = host->Path();
         return std::shared_ptr<void>(host);
     }},
};

TEST(PeerPaths, APortReopenedAfterItsPeerWentOpensNothing)
{
    const drv::TSerialSettings settings;
    for (const PeerKind& kind : kPeerKinds) {
        SCOPED_TRACE(kind.name);
        std::string gone;
        std::shared_ptr<void> first = kind.make(gone);
        drv::TSerialPort port;
        ASSERT_TRUE(port.Open(gone, settings)) << gone;
        port.Close();
        first.reset();
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(gone))) << gone << " is left";
        // The next peer (often on the very terminal the first one had).
        std::string next;
        std::shared_ptr<void> second = kind.make(next);
        EXPECT_NE(next, gone);
        EXPECT_FALSE(port.Open(gone, settings)) << "the gone peer's path opens " << std::filesystem::canonical(gone);
        EXPECT_TRUE(port.Open(next, settings)) << next;
    }
}

} // namespace
