/*
 * Turns marked-up text into styled runs in three passes: Tokenize cuts it into text and tag
 * tokens, MatchTags pairs opening with closing tags, and Parse walks the tokens with a stack of
 * styles. Each tag token keeps its source characters, so a tag left without a partner can be put
 * back as plain text. Strip reuses Parse, so what is measured, drawn and read as plain text agrees
 * on what counts as markup.
 */
#include "engine/ui/text/TextMarkup.h"

#include <charconv>
#include <cstddef>

namespace Engine {

namespace {

enum class TagKind { Color, Size, Bold, Italic };

// A tag token uses text for its source characters; color and size carry the value of an opening
// tag of that kind.
struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    std::string text;
    TagKind kind = TagKind::Bold;
    std::optional<Color> color;
    float size = 0.0f;
    // Set by MatchTags on both tags of a pair; a tag still false is output as text.
    bool matched = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<float> ParseSize(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole string must be a number, so "12px" is refused although its start parses. The
    // negated comparison also turns away NaN, which a plain test for values up to zero would let
    // through.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0f)) {
        return std::nullopt;
    }
    return value;
}

// Reads the tag between '<' and '>' (exclusive); nothing when it is not markup.
std::optional<Token> ReadTag(std::string_view body) {
    Token token;
    if (!body.empty() && body.front() == '/') {
        token.type = Token::Type::Close;
        const std::string_view name = body.substr(1);
        if (name == "color") {
            token.kind = TagKind::Color;
        } else if (name == "size") {
            token.kind = TagKind::Size;
        } else if (name == "b") {
            token.kind = TagKind::Bold;
        } else if (name == "i") {
            token.kind = TagKind::Italic;
        } else {
            return std::nullopt;
        }
        return token;
    }
    token.type = Token::Type::Open;
    if (body == "b") {
        token.kind = TagKind::Bold;
        return token;
    }
    if (body == "i") {
        token.kind = TagKind::Italic;
        return token;
    }
    if (body.starts_with("color=")) {
        token.kind = TagKind::Color;
        token.color = TextMarkup::ParseHexColor(body.substr(6));
        if (!token.color) {
            return std::nullopt;
        }
        return token;
    }
    if (body.starts_with("size=")) {
        token.kind = TagKind::Size;
        const std::optional<float> size = ParseSize(body.substr(5));
        if (!size) {
            return std::nullopt;
        }
        token.size = *size;
        return token;
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    // Joins neighbouring plain pieces into one token, so a rejected tag merges with the text
    // around it.
    auto appendText = [&tokens](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        if (!tokens.empty() && tokens.back().type == Token::Type::Text) {
            tokens.back().text += piece;
        } else {
            Token token;
            token.text = std::string(piece);
            tokens.push_back(std::move(token));
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            appendText(text.substr(i));
            break;
        }
        appendText(text.substr(i, open - i));
        const std::size_t close = text.find('>', open + 1);
        // A second '<' before the '>' means the first one was a plain character.
        const std::size_t nextOpen = text.find('<', open + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            // Just the '<' is consumed, so the next round can still find a tag behind it: in "1 <
            // 2 <b>x</b>" the first '<' becomes text and the bold tag is read normally.
            appendText(text.substr(open, 1));
            i = open + 1;
            continue;
        }
        const std::string_view whole = text.substr(open, close - open + 1);
        if (std::optional<Token> tag = ReadTag(text.substr(open + 1, close - open - 1))) {
            tag->text = std::string(whole);
            tokens.push_back(std::move(*tag));
        } else {
            appendText(whole);
        }
        i = close + 1;
    }
    return tokens;
}

// Pairs tags with a stack of open positions, where a closing tag may close the innermost open tag
// and no other. In "<b><i>x</b></i>" the "</b>" meets the open italic and stays unmatched, then
// "</i>" closes it; the result is a plain "<b>" followed by "x</b>" in italics. An unclosed inner
// tag therefore also keeps the tags around it from matching.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (token.type == Token::Type::Open) {
            open.push_back(i);
        } else if (token.type == Token::Type::Close && !open.empty() &&
                   tokens[open.back()].kind == token.kind) {
            token.matched = true;
            tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::optional<Color> TextMarkup::ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255, so the six-digit form is opaque.
    int bytes[4] = {0, 0, 0, 255};
    // Seven characters give three digit pairs and nine give four; pair k starts at index 1 + 2k,
    // behind the '#'. "80" becomes 8 * 16 + 0 = 128.
    for (std::size_t k = 0; k < (text.size() - 1) / 2; ++k) {
        const int high = HexDigit(text[1 + 2 * k]);
        const int low = HexDigit(text[2 + 2 * k]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[k] = high * 16 + low;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::vector<TextRun> TextMarkup::Parse(std::string_view text) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    // The bottom entry is the label's own style, with nothing set. It must stay on the stack,
    // because append reads the top for each piece.
    std::vector<TextRun> styles{TextRun{}};
    auto append = [&runs, &styles](const std::string& piece) {
        const TextRun& style = styles.back();
        // Text with the same style as the last run extends it, so an empty pair such as "<b></b>"
        // does not split a run.
        if (!runs.empty() && runs.back().color == style.color && runs.back().size == style.size &&
            runs.back().bold == style.bold && runs.back().italic == style.italic) {
            runs.back().text += piece;
            return;
        }
        TextRun run = style;
        run.text = piece;
        runs.push_back(std::move(run));
    };
    for (const Token& token : tokens) {
        if (token.type == Token::Type::Text || !token.matched) {
            append(token.text);
        } else if (token.type == Token::Type::Open) {
            // Starting from the enclosing style lets nested tags add up: a size inside bold text
            // stays bold.
            TextRun style = styles.back();
            switch (token.kind) {
                case TagKind::Color:
                    style.color = token.color;
                    break;
                case TagKind::Size:
                    style.size = token.size;
                    break;
                case TagKind::Bold:
                    style.bold = true;
                    break;
                case TagKind::Italic:
                    style.italic = true;
                    break;
            }
            styles.push_back(style);
        } else {
            // Matched tags nest properly, so each pop undoes the push of its own opening tag and
            // the bottom style remains.
            styles.pop_back();
        }
    }
    return runs;
}

std::string TextMarkup::Strip(std::string_view text) {
    std::string plain;
    for (const TextRun& run : Parse(text)) {
        plain += run.text;
    }
    return plain;
}

}  // namespace Engine
