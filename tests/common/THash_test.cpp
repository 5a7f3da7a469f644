// The credential scrambler: hex conversions and the scramble chain from the
// environment value to the plain credential.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "THash.h"

namespace {

std::vector<unsigned char> HexBytes(const std::string& hex) {
    int n = 0;
    std::unique_ptr<unsigned char[]> bytes(hexToBytes(hex, n));
    return bytes ? std::vector<unsigned char>(bytes.get(), bytes.get() + n) : std::vector<unsigned char>();
}

TEST(THash, HexConversions) {
    EXPECT_EQ(HexBytes("A1b"), (std::vector<unsigned char>{0xA1, 0xB0}));  // odd length: low nibble 0
    EXPECT_EQ(HexBytes("zz"), (std::vector<unsigned char>{0x00}));         // non-hex counts as 0
    int n = 5;
    EXPECT_EQ(hexToBytes("", n), nullptr);
    EXPECT_EQ(n, 0);
    const unsigned char bytes[] = {0x0F, 0xA0};
    EXPECT_EQ(bytesToHex(bytes, 2), "0FA0");
    EXPECT_EQ(bytesToHex(bytes, 0), "");
}

TEST(THash, ScrambleIsReversibleForEveryLengthAndChangesTheBytes) {
    std::mt19937 random(7);
    // Lengths around the mixing remainders, the 256-byte power step and the
    // 512-byte limit of the shift step.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 31, 255, 256, 257, 511, 512, 600}) {
        std::vector<unsigned char> original(n);
        for (auto& b : original) b = static_cast<unsigned char>(random());
        std::vector<unsigned char> buffer = original;
        HashKey(buffer.data(), n);
        if (n >= 4) {
            EXPECT_NE(buffer, original) << n;
        }
        UnHashKey(buffer.data(), n);
        EXPECT_EQ(buffer, original) << n;
    }
}

TEST(THash, OneByteIsOnlyMixed) {
    // A single byte skips the passes: the scramble is a permutation of 0..255.
    std::vector<bool> seen(256, false);
    for (int v = 0; v < 256; ++v) {
        unsigned char b = static_cast<unsigned char>(v);
        HashKey(&b, 1);
        EXPECT_FALSE(seen[b]) << v;
        seen[b] = true;
    }
}

TEST(THash, EnvironmentValueScrambledTwiceGivesThePlainCredential) {
    for (std::string plain : {"SYSDBA", "masterkey", "a", "p@ss w0rd with spaces"}) {
        std::string environment = ScrambleCredentialForEnvironment(plain);
        EXPECT_NE(environment, bytesToHex(reinterpret_cast<const unsigned char*>(plain.data()),
                                          static_cast<int>(plain.size())));
        std::string kept = HashKey(environment, true);  // what the application keeps
        EXPECT_EQ(kept.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(HashKey(kept, false), plain);
    }
    EXPECT_EQ(HashKey("", true), "");
    EXPECT_EQ(HashKey("", false), "");
}

TEST(THash, TextFormStopsAtTheFirstZeroByte) {
    // Find input bytes whose scramble has a zero in the middle.
    for (int v = 0; v < 65536; ++v) {
        unsigned char in[3] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8), 0x41};
        unsigned char out[3] = {in[0], in[1], in[2]};
        HashKey(out, 3);
        if (out[1] == 0 && out[0] != 0) {
            std::string text = HashKey(in, 3, false);
            EXPECT_EQ(text.size(), 1u);
            EXPECT_EQ(static_cast<unsigned char>(text[0]), out[0]);
            return;
        }
    }
    FAIL() << "no input found";
}

}  // namespace
