/*
 * Encodes a few samples with WavFile and checks the resulting bytes at their fixed offsets in the
 * 44-byte header and the data after it. Read16 and Read32 assemble the little-endian fields by
 * hand, so the checks do not depend on the byte order of the machine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/media/WavFile.hpp"

namespace rr {
namespace {

std::uint32_t Read32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Starts at the highest byte and shifts it up as lower ones follow. The cast to unsigned char
    // stops bytes from 0x80 up being sign-extended into the rest of the value.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::uint16_t Read16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

TEST(WavFile, WritesAMono16BitPcmHeaderAndTheSamplesLittleEndian) {
    const std::string bytes = WavFile::Encode({0, 1, -1, 32767, -32768}, 22050);
    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, so a file of 54 bytes stores 46.
    EXPECT_EQ(Read32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Read32(bytes, 16), 16u);     // fmt chunk size
    EXPECT_EQ(Read16(bytes, 20), 1u);      // PCM
    EXPECT_EQ(Read16(bytes, 22), 1u);      // mono
    EXPECT_EQ(Read32(bytes, 24), 22050u);  // rate
    EXPECT_EQ(Read32(bytes, 28), 44100u);  // bytes a second
    EXPECT_EQ(Read16(bytes, 32), 2u);      // block align
    EXPECT_EQ(Read16(bytes, 34), 16u);     // bits
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Read32(bytes, 40), 10u);
    EXPECT_EQ(Read16(bytes, 44), 0u);
    EXPECT_EQ(Read16(bytes, 46), 1u);
    // Negative samples are stored in two's complement, so -1 reads back as 0xffff and -32768 as
    // 0x8000.
    EXPECT_EQ(Read16(bytes, 48), 0xffffu);
    EXPECT_EQ(Read16(bytes, 50), 0x7fffu);
    EXPECT_EQ(Read16(bytes, 52), 0x8000u);
}

// With no samples only the header remains. A rate of zero or below must throw instead of being
// written into the header.
TEST(WavFile, AnEmptyClipIsAValidFileAndABadRateIsRefused) {
    EXPECT_EQ(WavFile::Encode({}, 44100).size(), 44u);
    EXPECT_THROW(WavFile::Encode({1}, 0), std::runtime_error);
    EXPECT_THROW(WavFile::Encode({1}, -44100), std::runtime_error);
}

}  // namespace
}  // namespace rr
