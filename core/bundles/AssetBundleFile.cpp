/*
 * Writes and reads the binary form of a bundle. A file is the magic, a 16-bit version, a 16-bit
 * name length and the name, a 32-bit asset count, then for each asset a kind byte, a name length
 * byte, a 32-bit data length, the name and the data. Encode and Decode spell out this order
 * separately, so a change to one needs the same change in the other. Decode moves a Reader through
 * the bytes and stops at the first problem, so contents come back only when the whole file has
 * passed.
 */
#include "core/bundles/AssetBundleFile.h"

#include <algorithm>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "core/bundles/PictureHeader.h"

namespace Ornavel::Core {
namespace {

// Low byte first, whatever the machine's own order: 0x0102 goes out as 02 01.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Also low byte first: 300 is 0x12C and goes out as 2C 01 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void PutBytes(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), std::back_inserter(out));
}

// Reads forward through the bytes; every read checks what remains first.
class Reader {
public:
    // Holds a view, not a copy, so the bytes must outlive the reader and the spans ReadBytes gives
    // out.
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Cannot wrap below zero, because no read moves `at_` past the end.
    std::size_t Remaining() const { return bytes_.size() - at_; }

    // On failure neither `out` nor the position changes; the other reads keep the same rule.
    bool Read8(std::uint8_t& out) {
        if (Remaining() < 1) {
            return false;
        }
        out = bytes_[at_++];
        return true;
    }
    bool Read16(std::uint16_t& out) {
        if (Remaining() < 2) {
            return false;
        }
        out = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool Read32(std::uint32_t& out) {
        if (Remaining() < 4) {
            return false;
        }
        out = 0;
        for (int i = 0; i < 4; ++i) {
            // Widened to 32 unsigned bits before the shift; as a plain int, a top byte of 0x80 or
            // more would be shifted into the sign bit.
            out |= std::uint32_t{bytes_[at_ + i]} << (8 * i);
        }
        at_ += 4;
        return true;
    }
    bool ReadBytes(std::size_t count, std::span<const std::uint8_t>& out) {
        // Compares with what remains instead of adding to `at_`, so a huge length taken from the
        // file cannot overflow the test. A count of zero succeeds with an empty span.
        if (Remaining() < count) {
            return false;
        }
        out = bytes_.subspan(at_, count);
        at_ += count;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

std::string AsText(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Relies on Text and Template being the lowest and highest kinds with no gaps between; a kind
// added outside that range is refused until these bounds move.
bool IsKnownKind(std::uint8_t kind) {
    return kind >= static_cast<std::uint8_t>(AssetKind::Text) &&
           kind <= static_cast<std::uint8_t>(AssetKind::Template);
}

}  // namespace

std::vector<std::uint8_t> AssetBundleFile::Encode(std::string_view bundleName,
                                                  const std::vector<BundleAsset>& assets) {
    std::vector<std::uint8_t> out;
    PutBytes(out, kMagic);
    Put16(out, kVersion);
    Put16(out, static_cast<std::uint16_t>(bundleName.size()));
    PutBytes(out, AsBytes(bundleName));
    Put32(out, static_cast<std::uint32_t>(assets.size()));
    // Assets keep the order given, and Decode keeps it too. A name of 2 bytes with 3 bytes of data
    // takes 1 + 1 + 4 + 2 + 3 = 11 bytes.
    for (const BundleAsset& asset : assets) {
        out.push_back(static_cast<std::uint8_t>(asset.kind));
        out.push_back(static_cast<std::uint8_t>(asset.name.size()));
        Put32(out, static_cast<std::uint32_t>(asset.data.size()));
        PutBytes(out, AsBytes(asset.name));
        PutBytes(out, asset.data);
    }
    return out;
}

AssetBundleFile::Decoded AssetBundleFile::Decode(std::span<const std::uint8_t> bytes) {
    // A refusal carries no contents, which is how AssetBundle::Load recognises it.
    const auto refuse = [](std::string reason) { return Decoded{std::nullopt, std::move(reason)}; };
    Reader reader(bytes);
    std::span<const std::uint8_t> magic;
    // The read has to come first: it makes `magic` as long as kMagic, and std::equal is given no
    // end for the second range.
    if (!reader.ReadBytes(kMagic.size(), magic) || !std::equal(magic.begin(), magic.end(), kMagic.begin())) {
        return refuse("not a bundle file");
    }
    std::uint16_t version = 0;
    std::uint16_t nameLength = 0;
    std::span<const std::uint8_t> name;
    // When the file ends before the version, `version` is still 0 and the message names version 0.
    if (!reader.Read16(version) || version != kVersion) {
        return refuse("bundle format version " + std::to_string(version) + " is not " +
                      std::to_string(kVersion));
    }
    if (!reader.Read16(nameLength) || nameLength == 0 || nameLength > kMaxNameLength ||
        !reader.ReadBytes(nameLength, name)) {
        return refuse("bundle name is missing or cut short");
    }
    Contents contents;
    contents.bundleName = AsText(name);
    std::uint32_t count = 0;
    if (!reader.Read32(count)) {
        return refuse("asset count is missing");
    }
    // Each entry takes at least 9 bytes, so a count the file cannot hold is refused before any
    // memory is reserved for it.
    if (count > reader.Remaining() / 9) {
        return refuse("asset count " + std::to_string(count) + " does not fit the file");
    }
    contents.assets.reserve(count);
    std::set<std::string, std::less<>> names;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t kind = 0;
        std::uint8_t assetNameLength = 0;
        std::uint32_t dataLength = 0;
        std::span<const std::uint8_t> assetName;
        std::span<const std::uint8_t> data;
        // The reads follow the order Encode writes, and || stops at the first failure, so neither
        // length is used before it has been read.
        if (!reader.Read8(kind) || !reader.Read8(assetNameLength) || !reader.Read32(dataLength) ||
            !reader.ReadBytes(assetNameLength, assetName) || !reader.ReadBytes(dataLength, data)) {
            return refuse("asset " + std::to_string(i) + " is cut short");
        }
        // Tested before the cast to AssetKind below, so that CheckAsset is given a kind within the
        // known range.
        if (!IsKnownKind(kind)) {
            return refuse("asset " + std::to_string(i) + " has the unknown kind " + std::to_string(kind));
        }
        BundleAsset asset{AsText(assetName), static_cast<AssetKind>(kind), {data.begin(), data.end()}};
        if (!IsValidAssetName(asset.name)) {
            return refuse("asset " + std::to_string(i) + " has an invalid name");
        }
        // AssetBundle's index holds one position per name, so a second asset of the same name
        // could never be found.
        if (!names.insert(asset.name).second) {
            return refuse("asset " + asset.name + " occurs twice");
        }
        // Done at load, so a bad picture or document refuses the whole bundle here rather than
        // failing later when the asset is asked for.
        if (auto problem = CheckAsset(asset)) {
            return refuse("asset " + asset.name + ": " + *problem);
        }
        contents.assets.push_back(std::move(asset));
    }
    if (reader.Remaining() != 0) {
        return refuse("bytes after the last asset");
    }
    return Decoded{std::move(contents), {}};
}

// The empty name needs its own test, since std::all_of is true for an empty range. "/" is not
// allowed, so the last "/" in a sprite's "<bundle>/<asset>" path is the one before the asset name.
bool AssetBundleFile::IsValidAssetName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || c == '-';
    });
}

// Returns nothing when the asset is acceptable, else the words Decode puts after its name. Text
// passes unexamined, whatever its bytes.
std::optional<std::string> AssetBundleFile::CheckAsset(const BundleAsset& asset) {
    switch (asset.kind) {
        case AssetKind::Text:
            return std::nullopt;
        case AssetKind::Sprite: {
            const auto header = PictureHeader::Read(asset.data);
            if (!header || header->format != PictureHeader::Format::Png) {
                return "not a complete PNG picture";
            }
            return std::nullopt;
        }
        case AssetKind::Data:
        case AssetKind::Template: {
            const auto json = nlohmann::json::parse(asset.data.begin(), asset.data.end(), nullptr, false);
            if (json.is_discarded()) {
                return "not a JSON document";
            }
            // {"template": 5} and an empty path are refused here, but whether the path is
            // registered, and what "pictures" holds, is left to LoadTemplate.
            if (asset.kind == AssetKind::Template) {
                const auto path = json.is_object() ? json.find("template") : json.end();
                if (path == json.end() || !path->is_string() || path->get_ref<const std::string&>().empty()) {
                    return "a template names its built-in template as {\"template\": path}";
                }
            }
            return std::nullopt;
        }
    }
    // Reached only by a kind that no case names, since each case returns.
    return "unknown kind";
}

}  // namespace Ornavel::Core
