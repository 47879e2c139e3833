// The full picture decode behind the picture cache: real pictures from the libraries' encoders
// decode with their size, and a picture whose header is right but whose data is broken does not.
#include <gtest/gtest.h>

#include <vector>

#include "core/bundles/EncodedPictures.h"
#include "core/bundles/PictureDecoder.h"

namespace BundleTest {
namespace {

using Ornavel::Core::PictureDecoder;
using Ornavel::Core::PictureHeader;

// Gives the decoder whole pictures in memory and checks the two parts of its result: either a
// picture and an empty error, or no picture and an error text. Valid PNG and JPEG files must
// report their format and size. Files damaged behind a good header must pass the header check and
// still be refused, and so must cut, foreign, empty and oversized input be refused with a reason.
TEST(PictureDecoder, DecodesRealPicturesWithTheirSize) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        PictureHeader::Format format;
        int width;
        int height;
    };
    // The sides differ, so a swapped width and height would show. With 4:2:0 sampling a JPEG is
    // coded in blocks of 16 by 16: 64 by 48 fills them exactly, while 33 by 70 is padded to 48 by
    // 80, and the padding must not appear in the size.
    const Case cases[] = {
        {"PNG", EncodedPng(37, 21), PictureHeader::Format::Png, 37, 21},
        {"PNG of one pixel", EncodedPng(1, 1), PictureHeader::Format::Png, 1, 1},
        {"baseline JPEG", EncodedJpeg(64, 48), PictureHeader::Format::Jpeg, 64, 48},
        {"progressive JPEG", EncodedJpeg(33, 70, true), PictureHeader::Format::Jpeg, 33, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decoded = PictureDecoder::Decode(c.bytes);
        ASSERT_TRUE(decoded.picture) << decoded.error;
        EXPECT_TRUE(decoded.error.empty());
        EXPECT_EQ(decoded.picture->format, c.format);
        EXPECT_EQ(decoded.picture->width, c.width);
        EXPECT_EQ(decoded.picture->height, c.height);
    }
}

TEST(PictureDecoder, RefusesPicturesWhoseHeaderIsRightButDataBroken) {
    const auto png = EncodedPng(40, 30);
    const auto jpeg = EncodedJpeg(48, 40);
    auto jpegWithBadMarker = jpeg;
    // An unexpected restart marker in the middle of the scan.
    const std::size_t middle = Find(jpeg, {0xff, 0xda}) + (jpeg.size() - Find(jpeg, {0xff, 0xda})) / 2;
    // In scan data 0xff begins a marker unless a zero byte follows it, so both bytes have to be
    // set for the decoder to meet one here.
    jpegWithBadMarker[middle] = 0xff;
    jpegWithBadMarker[middle + 1] = 0xd3;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"PNG with short image data", PngWithShortImageData(png)},
        {"PNG with damaged image data", PngWithDamagedImageData(png)},
        {"the byte-built PNG with a token image stream", Png(120, 45)},
        {"JPEG with a short scan", JpegWithShortScan(jpeg)},
        {"JPEG with a stray marker in its scan", jpegWithBadMarker},
        {"the byte-built JPEG with a token scan", Jpeg(64, 48)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // If the damage had reached the header, a refusal below would say nothing about the
        // decoding of the data.
        ASSERT_TRUE(PictureHeader::Read(c.bytes)) << "the header check alone passes it";
        const auto decoded = PictureDecoder::Decode(c.bytes);
        EXPECT_FALSE(decoded.picture);
        EXPECT_FALSE(decoded.error.empty());
    }
}

TEST(PictureDecoder, RefusesWhatTheHeaderCheckRefusesAndHugePictures) {
    auto cut = EncodedPng(10, 10);
    cut.resize(cut.size() - 5);
    // A header that claims 5000 x 5000 pixels over a one-pixel image: refused by its size.
    auto huge = EncodedPng(1, 1);
    // A PNG has eight signature bytes, then four of chunk length and four of chunk type, so the
    // width starts at byte 16 and the height at byte 20. Both are big-endian: 0x1388 is 19 * 256 +
    // 136 = 5000.
    for (std::size_t at : {16u, 20u}) {
        huge[at] = 0;
        huge[at + 1] = 0;
        huge[at + 2] = 0x13;
        huge[at + 3] = 0x88;
    }
    for (const auto& bytes : {cut, Bytes("GIF89a"), std::vector<std::uint8_t>{}, huge}) {
        const auto decoded = PictureDecoder::Decode(bytes);
        EXPECT_FALSE(decoded.picture);
        EXPECT_FALSE(decoded.error.empty());
    }
    // The changed header no longer matches its chunk's CRC, so the error text is checked to show
    // that the size was the reason for the refusal.
    EXPECT_NE(PictureDecoder::Decode(huge).error.find("limit"), std::string::npos);
}

}  // namespace
}  // namespace BundleTest
