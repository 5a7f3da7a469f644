// The message payload: defaults, the ownership flag, and text and time
// updated by a producer thread while another thread reads them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "TGUIMessageData.h"

TEST(TGUIMessageData, DefaultsAndOwnership)
{
    TGUIMessageData kept(false);
    EXPECT_EQ("", kept.getText());
    EXPECT_EQ(1000, kept.getShowForMs());
    EXPECT_FALSE(kept.deleteAfterShow());

    TGUIMessageData* temporary = new TGUIMessageData(true);
    temporary->setText("TRANSFER COMPLETE");
    temporary->setShowForMs(3000);
    EXPECT_TRUE(temporary->deleteAfterShow());
    EXPECT_EQ("TRANSFER COMPLETE", temporary->getText());
    EXPECT_EQ(3000, temporary->getShowForMs());
    delete temporary;
}

TEST(TGUIMessageData, ReusedPayloadIsReadWholeWhileTheProducerUpdatesIt)
{
    TGUIMessageData payload(false);
    const std::string a(200, 'a');
    const std::string b(300, 'b');
    payload.setText(a);
    std::atomic<bool> done(false);
    std::thread producer([&] {
        for (int i = 0; i < 20000; ++i) {
            payload.setText(i % 2 ? a : b);
            payload.setShowForMs(static_cast<unsigned int>(i));
        }
        done = true;
    });
    int torn = 0;
    while (!done) {
        std::string text = payload.getText();
        if (text != a && text != b)
            ++torn;
    }
    producer.join();
    EXPECT_EQ(0, torn);
    EXPECT_EQ(19999, payload.getShowForMs());
}
