/*
 * Turns the replay record of a round into one line of text and back. Encoding visits the variant
 * and writes a game word with its version, then name=value fields and, for a gamble or a hand, a
 * closing "left". Decoding splits the line at spaces, sorts the words into fields and passes them
 * to the reader the first word selects. Each reader takes out the fields it knows, so whatever
 * remains marks a text to refuse. A failure at any step comes back as nullopt, not as a partly
 * filled record.
 */
#include "profile/round_replay.h"

#include <charconv>
#include <map>

namespace replay {
namespace {

// A record holds no more picks or calls than a stake can double within 32-bit credits.
constexpr std::size_t kMostSteps = 64;
// Written in lower case; std::from_chars in base 16 reads either case.
constexpr char kDigits[] = "0123456789abcdef";

// Joins several lambdas into one callable, so std::visit picks the one for the alternative held. A
// new alternative of Record without its lambda does not compile.
template <class... Visit>
struct Overloaded : Visit... {
    using Visit::operator()...;
};
// Lets Overloaded{...} deduce the unnamed lambda types from its initializers.
template <class... Visit>
Overloaded(Visit...) -> Overloaded<Visit...>;

// Writes 16 digits whatever the value, highest first: 255 becomes fourteen zeros and "ff".
// ReadState relies on this width, as the words of a state follow each other with no separator.
void PutWord(std::string& out, std::uint64_t word) {
    // The shift must be signed: the loop ends when it reaches -4.
    for (int shift = 60; shift >= 0; shift -= 4)
        out += kDigits[(word >> shift) & 0xF];
}

std::string Hex(std::uint64_t word) {
    std::string out;
    PutWord(out, word);
    return out;
}

std::string Hex(const State& state) {
    std::string out;
    for (const std::uint64_t word : state)
        PutWord(out, word);
    return out;
}

// The exact length comes first, so a shortened word is refused instead of read as a smaller
// number. Sixteen hex digits fill 64 bits and cannot overflow.
std::optional<std::uint64_t> ReadWord(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    std::uint64_t word = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), word, 16);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // must be compared too.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return word;
}

std::optional<State> ReadState(std::string_view text) {
    if (text.size() != 64) return std::nullopt;
    State state{};
    // Gathered over the whole state, since a single zero word among others is legal.
    bool any = false;
    for (std::size_t i = 0; i < state.size(); ++i) {
        const auto word = ReadWord(text.substr(16 * i, 16));
        if (!word) return std::nullopt;
        state[i] = *word;
        any = any || *word != 0;
    }
    if (!any) return std::nullopt;
    return state;
}

// Reads a decimal number with an optional minus; a plus sign, a space, trailing characters or a
// value beyond 32 bits gives nothing.
std::optional<std::int32_t> ReadInt(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "a,b,c" split at `separator`; "" is no item.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // Empty items are kept: "a,,b" gives three and "a," gives two. The item readers then refuse
    // the empty one, so a stray separator spoils the list.
    std::vector<std::string_view> items;
    if (text.empty()) return items;
    while (true) {
        const std::size_t at = text.find(separator);
        items.push_back(text.substr(0, at));
        // Must return before the cut below: npos + 1 wraps to 0 and the loop would never end.
        if (at == std::string_view::npos) return items;
        text.remove_prefix(at + 1);
    }
}

// Each item of a list read by `read`, or nothing when one is not.
template <class Item, class Read>
std::optional<std::vector<Item>> ReadList(std::string_view text, char separator, Read read) {
    std::vector<Item> items;
    const std::vector<std::string_view> parts = Split(text, separator);
    // 64 items pass and 65 do not. An empty text has no parts and gives an empty list, which is a
    // valid result.
    if (parts.size() > kMostSteps) return std::nullopt;
    for (const std::string_view part : parts) {
        std::optional<Item> item = read(part);
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
    }
    return items;
}

template <class Item, class Write>
std::string List(const std::vector<Item>& items, Write write) {
    std::string out;
    for (const Item& item : items) {
        // A non-empty text stands for "not the first item", which holds because each writer used
        // here returns at least one character.
        if (!out.empty()) out += ',';
        out += write(item);
    }
    return out;
}

// The words after the first: "name=value" fields and bare flags ("left").
struct Fields {
    // Names and values are views into the text being decoded, so that text must outlive them.
    std::map<std::string_view, std::string_view> values;
    bool left = false;
    bool odd = false;  // a word that is neither, or one given twice
};

Fields ReadFields(const std::vector<std::string_view>& words) {
    Fields fields;
    // Starts at 1 because word 0 is the game word. Two spaces in a row make an empty word, which
    // ends up as odd.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos) {
            // Looks at `left` before it is set below, so the first "left" is accepted and a second
            // one is odd.
            fields.odd = fields.odd || word != "left" || fields.left;
            fields.left = true;
            continue;
        }
        // The cut is at the first '='. emplace does not replace an existing name and reports
        // false, which is how a repeated field is noticed.
        fields.odd = fields.odd ||
                     !fields.values.emplace(word.substr(0, equals), word.substr(equals + 1)).second;
    }
    return fields;
}

// Takes the field `name` out of `fields`; nothing when it is missing.
std::optional<std::string_view> Take(Fields& fields, std::string_view name) {
    const auto it = fields.values.find(name);
    if (it == fields.values.end()) return std::nullopt;
    const std::string_view value = it->second;
    // Erasing is what lets Decode see unknown fields as leftovers. The value stays valid, as it
    // points into the text and not into the map.
    fields.values.erase(it);
    return value;
}

// A spin has no "left", so the flag makes the record unreadable. An empty "seeds=" is a spin with
// no seeds, while a missing field is a failure.
std::optional<Record> ReadSpin(Fields& f) {
    const auto machine = Take(f, "machine");
    const auto spin = Take(f, "spin");
    const auto seeds = Take(f, "seeds");
    if (!machine || !spin || !seeds || f.left) return std::nullopt;
    Spin record;
    const auto number = ReadInt(*machine);
    const auto state = ReadState(*spin);
    auto words = ReadList<std::uint64_t>(*seeds, ',', ReadWord);
    if (!number || !state || !words) return std::nullopt;
    record.machine = *number;
    record.spin = *state;
    record.seeds = std::move(*words);
    return record;
}

std::optional<Pick> ReadPick(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, '/');
    if (parts.size() != 3) return std::nullopt;
    const auto dealer = ReadState(parts[0]);
    const auto card = ReadState(parts[1]);
    const auto slot = ReadInt(parts[2]);
    if (!dealer || !card || !slot) return std::nullopt;
    return Pick{*dealer, *card, *slot};
}

std::optional<Record> ReadGamble(Fields& f) {
    const auto picks = Take(f, "picks");
    if (!picks) return std::nullopt;
    auto list = ReadList<Pick>(*picks, ',', ReadPick);
    if (!list) return std::nullopt;
    return Gamble{std::move(*list), f.left};
}

std::optional<Call> ReadCall(std::string_view text) {
    // The size is tested first because text[1] is read next. A bare "r/" passes here and fails in
    // ReadState.
    if (text.size() < 2 || text[1] != '/' || (text[0] != 'r' && text[0] != 'b'))
        return std::nullopt;
    const auto card = ReadState(text.substr(2));
    if (!card) return std::nullopt;
    return Call{text[0] == 'r', *card};
}

std::optional<Record> ReadHand(Fields& f) {
    const auto hand = Take(f, "hand");
    const auto shuffle = Take(f, "shuffle");
    const auto calls = Take(f, "calls");
    if (!hand || !shuffle || !calls) return std::nullopt;
    const auto handState = ReadState(*hand);
    const auto shuffleState = ReadState(*shuffle);
    auto list = ReadList<Call>(*calls, ',', ReadCall);
    if (!handState || !shuffleState || !list) return std::nullopt;
    return Hand{*handState, *shuffleState, std::move(*list), f.left};
}

// As with a spin, "left" has no meaning for a draw and is refused.
std::optional<Record> ReadDraw(Fields& f) {
    const auto balls = Take(f, "balls");
    const auto picks = Take(f, "picks");
    if (!balls || !picks || f.left) return std::nullopt;
    const auto state = ReadState(*balls);
    auto list = ReadList<std::int32_t>(*picks, ',', ReadInt);
    if (!state || !list) return std::nullopt;
    return Draw{*state, std::move(*list)};
}

}  // namespace

// These names carry no version, unlike the first word of the text: "slot" here, "slot1" there.
std::string_view GameOf(const Record& record) {
    return std::visit(Overloaded{[](const Spin&) { return std::string_view("slot"); },
                                 [](const Gamble&) { return std::string_view("gamble"); },
                                 [](const Hand&) { return std::string_view("poker"); },
                                 [](const Draw&) { return std::string_view("lotto"); }},
                      record);
}

std::string Encode(const Record& record) {
    // The leading space makes the flag a word of its own when the line is split.
    const auto left = [](bool leftTable) { return std::string(leftTable ? " left" : ""); };
    return std::visit(
        Overloaded{
            [](const Spin& s) {
                return "slot1 machine=" + std::to_string(s.machine) + " spin=" + Hex(s.spin) +
                       " seeds=" + List(s.seeds, [](std::uint64_t seed) { return Hex(seed); });
            },
            [&left](const Gamble& g) {
                return "gamble1 picks=" +
                       List(g.picks,
                            [](const Pick& p) {
                                return Hex(p.dealer) + '/' + Hex(p.card) + '/' +
                                       std::to_string(p.slot);
                            }) +
                       left(g.left);
            },
            [&left](const Hand& h) {
                return "poker1 hand=" + Hex(h.hand) + " shuffle=" + Hex(h.shuffle) + " calls=" +
                       List(h.calls,
                            [](const Call& c) {
                                return std::string(c.red ? "r/" : "b/") + Hex(c.card);
                            }) +
                       left(h.left);
            },
            [](const Draw& d) {
                return "lotto1 balls=" + Hex(d.balls) + " picks=" +
                       List(d.picks, [](std::int32_t pick) { return std::to_string(pick); });
            }},
        record);
}

std::optional<Record> Decode(std::string_view text) {
    const std::vector<std::string_view> words = Split(text, ' ');
    if (words.empty()) return std::nullopt;
    Fields fields = ReadFields(words);
    if (fields.odd) return std::nullopt;
    std::optional<Record> record;
    // The whole word must match, version included: "slot2" selects no reader, so the record stays
    // empty and nothing is returned.
    if (words[0] == "slot1") {
        record = ReadSpin(fields);
    } else if (words[0] == "gamble1") {
        record = ReadGamble(fields);
    } else if (words[0] == "poker1") {
        record = ReadHand(fields);
    } else if (words[0] == "lotto1") {
        record = ReadDraw(fields);
    }
    if (!fields.values.empty()) return std::nullopt;  // a field this version does not know
    return record;
}

}  // namespace replay
