// Writes the seed corpora of the fuzz targets into OUT/<target>/: the reply fixtures of the
// tests, the built-in resources, files encoded from them and a few texts of each form.
//
//   fuzz_seeds OUT
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>
#include <turbojpeg.h>

#include "Replies.h"
#include "core/bundles/AssetBundleFile.h"
#include "core/bundles/AssetBundleManifest.h"
#include "network/response/catalogues/CatalogueRecord.h"
#include "platform/CacheFormat.h"

namespace {

namespace fs = std::filesystem;
using Ornavel::Core::AssetBundleFile;
using Ornavel::Core::AssetBundleManifest;
using Ornavel::Core::AssetKind;
using Ornavel::Core::BundleAsset;
using Ornavel::Core::Hash128;

// The root of the source tree, supplied as a macro by the build, so the program can be run from
// any folder.
const fs::path kSource = ORNAVEL_SOURCE_DIR;
// Has to follow `kSource`: variables of one file are initialised in the order of their
// definitions.
const fs::path kFixtures = kSource / "tests/fixtures/network/response";

// Reads a whole file as raw bytes. Binary mode matters, since pictures pass through here and line
// endings are part of the text seeds.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "fuzz_seeds: cannot read " << file << "\n";
        // A file that cannot be opened ends the program with status 1, so callers need no error
        // path. Corpora written before that point stay on disk.
        std::exit(1);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One target's folder and its running number. The Add overloads share the number, so files are
// named seed-0, seed-1 and so on in the order of the calls. A second run overwrites files of the
// same name, but does not remove higher numbers left by a longer run.
class Corpus {
public:
    Corpus(const fs::path& out, std::string_view target) : folder_(out / target) {
        fs::create_directories(folder_);
    }

    void Add(std::string_view bytes) {
        std::ofstream(folder_ / ("seed-" + std::to_string(count_++)), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void Add(const std::vector<std::uint8_t>& bytes) {
        Add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // A seed of a target that picks its parser by the first byte.
    void Add(std::size_t selector, std::string_view bytes) {
        // The selector becomes one byte, so only values up to 255 survive unchanged. Building the
        // string from a count and a character keeps a zero selector, which a C string would drop.
        Add(std::string(1, static_cast<char>(selector)) + std::string(bytes));
    }

private:
    fs::path folder_;
    int count_ = 0;
};

std::vector<std::uint8_t> AsBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

void Replies(const fs::path& out) {
    Corpus corpus(out, "reply");
    for (std::size_t i = 0; i < std::size(Fuzz::kReplyNames); ++i) {
        const fs::path file = kFixtures / (std::string(Fuzz::kReplyNames[i]) + ".json");
        // Tested first because ReadFile would end the program. A record without a fixture is
        // skipped, and the others keep their numbers because `i` is the position in the list.
        if (fs::exists(file))
            corpus.Add(i, ReadFile(file));
    }
    // A reply that reports an error and has no data, under selector 0, which is Body.
    corpus.Add(0, R"({"code": 1, "message": "error", "salt2": "abc"})");
}

// The cache target reads encoded files, not JSON, so each fixture is read into its record and
// encoded under the same name the target decodes with.
template <std::size_t... I>
void Catalogues(const fs::path& out, std::index_sequence<I...>) {
    namespace R = Ornavel::Network::Response;
    Corpus corpus(out, "catalogue_cache");
    const auto add = [&]<class T>(std::size_t index, T*) {
        T record;
        // A fixture that does not read as its record gives no seed. A missing one ends the
        // program, unlike in Replies above.
        if (R::ReadBody(ReadFile(kFixtures / (std::string(R::CatalogueRecord<T>::Name) + ".json")), record))
            return;
        const auto bytes = Platform::CacheFormat::Encode(record, R::CatalogueRecord<T>::Name);
        // The target reduces the byte modulo the same tuple's size, so the position itself leads
        // back to this type.
        corpus.Add(index, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    };
    (add(I, static_cast<std::tuple_element_t<I, R::CatalogueBodies>*>(nullptr)), ...);
}

void Bundles(const fs::path& out) {
    Corpus corpus(out, "bundle");
    // One asset of each of four kinds. The text is cut to its first 400 bytes to keep the seed
    // small, as short inputs mutate faster.
    const std::vector<BundleAsset> assets = {
        {"EN.txt", AssetKind::Text,
         AsBytes(ReadFile(kSource / "resources/Localization/EN.txt").substr(0, 400))},
        {"flag.png", AssetKind::Sprite, AsBytes(ReadFile(kSource / "resources/FlagIcons/_unknown.png"))},
        {"MatchSettings", AssetKind::Data,
         AsBytes(ReadFile(kSource / "resources/MatchSettings/MatchSettings.json"))},
        {"view", AssetKind::Template, AsBytes(R"({"template": "Windows/Dialog"})")},
    };
    // Only assets that pass CheckAsset are encoded, the same check the bundle target applies to
    // each asset it decodes.
    std::vector<BundleAsset> accepted;
    for (const auto& asset : assets) {
        if (!AssetBundleFile::CheckAsset(asset))
            accepted.push_back(asset);
    }
    // One file with all accepted assets, one with none, and one for each asset alone. With all
    // four accepted that makes 1 + 1 + 4 = 6 seeds.
    corpus.Add(AssetBundleFile::Encode("seedbundle", accepted));
    corpus.Add(AssetBundleFile::Encode("empty", {}));
    for (const auto& asset : accepted)
        corpus.Add(AssetBundleFile::Encode("one", {asset}));

    // The typed reads start from the same files.
    Corpus typed(out, "bundle_assets");
    // The empty bundle is left out here, since the typed reads loop over asset names and would
    // have nothing to do.
    typed.Add(AssetBundleFile::Encode("seedbundle", accepted));
    for (const auto& asset : accepted)
        typed.Add(AssetBundleFile::Encode("one", {asset}));
}

// Store receipts, invite links and the store stand-in's file of unconfirmed purchases, in the
// forms the platform hands them over.
void OutsideTexts(const fs::path& out) {
    Corpus receipts(out, "receipt");
    const std::string order =
        R"({"orderId":"GPA.1234","productId":"gold_pack","purchaseToken":"token-xyz","purchaseTime":1700000000123})";
    // The receipt is JSON text nested twice: the order is a string inside the payload, and the
    // payload is dumped into a string inside the receipt. Building it with the library gets the
    // repeated escaping right.
    const nlohmann::json payload{{"json", order}, {"signature", "sig"}};
    receipts.Add(nlohmann::json{{"Store", "GooglePlay"}, {"Payload", payload.dump()}}.dump());
    // The other shape: the payload is an object, not a string, and its order has no fields.
    receipts.Add(R"({"Payload":{"json":"{}"}})");

    Corpus links(out, "invite_link");
    links.Add("https://ornavel.com/invite?invite_code=user_42");
    // The code sits inside an encoded inner address, so it is not a parameter of the outer query.
    links.Add("https://link.ornavel.com/?link=https%3A%2F%2Fornavel.com%2Finvite%3Finvite_code%3Duser_7&apn=x#frag");
    // Odd pairs on purpose: a name without a value, a value without a name, a cut-off escape, and
    // the same name twice.
    links.Add("https://ornavel.com/invite?a&=b&invite_code=%41%2x%&invite_code=user-1");

    Corpus unconfirmed(out, "unconfirmed_purchases");
    unconfirmed.Add(R"([{"id":"gold_pack","store_id":"com.ornavel.gold","transaction":"t-1","receipt":"r1"},)"
                    R"({"id":"chest","store_id":"com.ornavel.chest","transaction":"t-2","receipt":"r2"}])");
    // Entries that lack a field, have a number as id, or are not objects at all.
    unconfirmed.Add(R"([{"id":"gold_pack","transaction":"t-1","receipt":"r1"},{"id":1},[],"x"])");
}

void Manifests(const fs::path& out) {
    Corpus corpus(out, "manifest");
    const auto hash = [](std::string_view text) { return Hash128::Of(AsBytes(text)); };
    // skins_1 reaches common both directly and through ships, so a dependency walk meets it twice.
    const auto parsed = AssetBundleManifest::FromEntries({
        {"common", hash("common"), {}},
        {"ships", hash("ships"), {"common"}},
        {"skins_1", hash("skins_1"), {"ships", "common"}},
    });
    if (parsed.manifest)
        corpus.Add(parsed.manifest->ToJson());
    else
        std::cerr << "fuzz_seeds: manifest seed refused: " << parsed.error << "\n";
}

void Texts(const fs::path& out) {
    {
        Corpus corpus(out, "localization");
        for (const auto& entry : fs::directory_iterator(kSource / "resources/Localization"))
            corpus.Add(ReadFile(entry.path()));
        // The doubled backslash puts a backslash and an n into the seed, not a line break. The
        // other lines add a CRLF ending, a line without a tilde and a repeated key.
        corpus.Add("k ~ first {0} line\\nsecond ~ ignored\r\nbare line\nk ~ again\n");
    }
    {
        Corpus corpus(out, "format");
        // The last five are malformed or name an argument the target does not have: it passes
        // twelve, so "{99}" is out of range.
        for (const char* text :
             {"{0}", "{1:00} and {2:F1}", "{3:0.00} {4:N0} {0,6} {2,-6:F2}", "{{{5}}} {6} {7}",
              "{8:yyyy-MM-dd HH:mm:ss.fff tt} {9:c}", "{10:E3} {11:X8} {2:P1} {4:C}",
              "{0:#,##0.##;(#);zero} {2:G17} {3:R}", "{", "}", "{0", "{x}", "{99}"})
            corpus.Add(std::string_view(text));
    }
    {
        Corpus corpus(out, "datetime");
        // Dates and patterns share one corpus because the target uses each input both ways.
        for (const char* text :
             {"2024-03-05", "2024-03-05T14:30", "2024-03-05 14:30:15.250Z", "2024-03-05T14:30:15+03:00",
              "2024-03-05T14:30:15.1234567-0300", "3/5/2024", "3/5/2024 2:30:15 PM UTC",
              "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994",
              "dddd, MMMM d, yyyy h:mm:ss.fffffff tt zzz K", "'quoted' \\d %d", "o", "R",
              "d.hh:mm:ss.FFFFFFF", "c", "g", "G"})
            corpus.Add(std::string_view(text));
    }
    {
        Corpus corpus(out, "decimal");
        // The two long values are the largest and smallest signed 64-bit integers divided by
        // 10,000; the last has far more decimals than that scale holds.
        for (const char* text : {"0.99", "-1.5", "100", " +12.345678901 ", "922337203685477.5807",
                                 "-922337203685477.5808", "0.000000000000000000001"})
            corpus.Add(std::string_view(text));
    }
    {
        Corpus corpus(out, "match_settings");
        for (const auto& entry : fs::directory_iterator(kSource / "resources/MatchSettings"))
            corpus.Add(ReadFile(entry.path()));
    }
    {
        Corpus corpus(out, "animation");
        for (const auto& entry : fs::recursive_directory_iterator(kSource / "resources/Animators")) {
            // The recursive walk also yields folders, which cannot be read as files. Selector 0 is
            // even and picks animator controllers; the 1 below picks skeleton data.
            if (entry.is_regular_file())
                corpus.Add(0, ReadFile(entry.path()));
        }
        corpus.Add(1, R"({"name": "Chest", "skins": ["default", "with_ruby"], "animations": [
            {"name": "show", "duration": 1.0, "events": [{"name": "show_particle", "time": 0.4}]},
            {"name": "idle", "duration": 0.5, "events": []}]})");
    }
}

void Pictures(const fs::path& out) {
    Corpus corpus(out, "picture_header");
    corpus.Add(ReadFile(kSource / "resources/FlagIcons/_unknown.png"));
    // A JPEG of 32 by 16 pixels: SOI, an APP0 segment, a baseline frame header, EOI.
    const std::uint8_t jpeg[] = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0x4a, 0x46, 0xff, 0xc0, 0x00, 0x0b,
                                 0x08, 0x00, 0x10, 0x00, 0x20, 0x01, 0x01, 0x11, 0x00, 0xff, 0xd9};
    corpus.Add(std::vector<std::uint8_t>(std::begin(jpeg), std::end(jpeg)));
    // Real JPEG files, baseline and progressive, so the full decode starts from whole scans.
    for (const bool progressive : {false, true}) {
        constexpr int kWidth = 24, kHeight = 16;
        // 24 * 16 * 3 = 1152 bytes, three per pixel. The remainder by 251 always fits a byte:
        // index 7 gives 259 % 251 = 8.
        std::vector<unsigned char> pixels(kWidth * kHeight * 3);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>(i * 37 % 251);
        tjhandle encoder = tjInitCompress();
        // A null buffer with size 0 makes the library allocate the output, which then has to be
        // released with tjFree.
        unsigned char* out = nullptr;
        unsigned long outSize = 0;
        const int flags = progressive ? TJFLAG_PROGRESSIVE : 0;
        // The pitch of 0 means tightly packed rows, here 24 * 3 = 72 bytes. If the encoder fails,
        // this seed is left out and the program goes on.
        if (encoder && tjCompress2(encoder, pixels.data(), kWidth, 0, kHeight, TJPF_RGB, &out, &outSize,
                                   TJSAMP_420, 80, flags) == 0)
            corpus.Add(std::vector<std::uint8_t>(out, out + outSize));
        // Runs after Add has written its copy, and on failure too, where the pointer may still be
        // null.
        tjFree(out);
        if (encoder)
            tjDestroy(encoder);
    }
}

}  // namespace

// Each call fills its own folders and needs nothing from the others. Status 2 means wrong usage,
// while ReadFile exits with 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds OUT\n";
        return 2;
    }
    const fs::path out = argv[1];
    Replies(out);
    Catalogues(out,
               std::make_index_sequence<std::tuple_size_v<Ornavel::Network::Response::CatalogueBodies>>());
    Bundles(out);
    OutsideTexts(out);
    Manifests(out);
    Texts(out);
    Pictures(out);
    return 0;
}
