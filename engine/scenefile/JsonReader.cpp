#include "engine/scenefile/JsonReader.h"

#include <iterator>
#include <set>

#include "engine/Printable.h"
#include "engine/TextFile.h"

namespace engine {
namespace {

// Why the library stopped, in words. Its own message ends with the text last read, which may be part of a
// string (a key, a secret) or a whole line of it: that part is never passed on.
std::string reasonOf(const nlohmann::json::exception& e) {
    if (e.id == 406) {
        return "number outside the range of a double";
    }
    const std::string what = e.what();
    const auto start = what.find("syntax error");
    if (start == std::string::npos) {
        return "invalid JSON";
    }
    return "invalid JSON: " + what.substr(start, what.find("; last read", start) - start);
}

}  // namespace

// Builds the value as the library's own reader does, but keeps where and why it stopped instead of throwing
// an exception whose message quotes the input. It also notes a name given twice in one object and, when
// asked, where each member's name was written. The reader calls these members by name (it is a template on
// this class), so they stand in for the base class's own.
class DomReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

  public:
    DomReader(nlohmann::json& root, const std::string& text, const char* const& cursor, JsonPlaces* places)
        : Base(root, false), text_(text), cursor_(cursor), places_(places) {
        if (places_) {
            places_->text_ = text;
        }
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& e) {
        failed = true;
        reason = reasonOf(e);
        // The position is just past the last token read. A number out of range is named where it starts;
        // any other error where the reader stopped.
        const std::size_t length = e.id == 406 ? lastToken.size() : 1;
        at = position >= length ? position - length : 0;
        return false;
    }

    bool null() { return element() && Base::null(); }
    bool boolean(bool v) { return element() && Base::boolean(v); }
    bool number_integer(number_integer_t v) { return element() && Base::number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return element() && Base::number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return element() && Base::number_float(v, s); }
    bool string(string_t& v) { return element() && Base::string(v); }
    bool binary(binary_t& v) { return element() && Base::binary(v); }
    bool start_object(std::size_t length) {
        frames_.push_back({false, childPointer(), {}, {}, 0});
        return Base::start_object(length);
    }
    bool end_object() {
        frames_.pop_back();
        return Base::end_object();
    }
    bool start_array(std::size_t length) {
        frames_.push_back({true, childPointer(), {}, {}, 0});
        return Base::start_array(length);
    }
    bool end_array() {
        frames_.pop_back();
        return Base::end_array();
    }
    bool key(string_t& name) {
        Frame& object = frames_.back();
        const std::size_t place = nameStart();
        if (!object.names.insert(name).second) {
            warnings.push_back(lineAndColumn(text_, place) +
                               ": a name given twice in one object (the later value is read)");
        }
        object.name = name;
        if (places_) {
            places_->offsets_[JsonPlaces::member(object.pointer, name)] = place;
        }
        return Base::key(name);
    }

    bool failed = false;
    std::size_t at = 0;
    std::string reason;
    std::vector<std::string> warnings;

  private:
    struct Frame {
        bool array = false;
        std::string pointer;  // kept only when places are noted
        std::set<std::string> names;
        std::string name;      // the member being read
        std::size_t next = 0;  // the array's next element
    };

    // A value that is an array element moves the array on.
    bool element() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().next;
        }
        return true;
    }
    std::string childPointer() {
        if (frames_.empty()) {
            return "";
        }
        Frame& parent = frames_.back();
        if (parent.array) {
            const std::size_t index = parent.next++;
            return places_ ? parent.pointer + "/" + std::to_string(index) : "";
        }
        return places_ ? JsonPlaces::member(parent.pointer, parent.name) : "";
    }
    // Where the name just read starts: the reader stands just past its closing quote.
    std::size_t nameStart() const {
        std::size_t i = static_cast<std::size_t>(cursor_ - text_.data());
        i = i >= 2 ? i - 2 : 0;
        while (i > 0 && !(text_[i] == '"' && backslashesBefore(i) % 2 == 0)) {
            --i;
        }
        return i;
    }
    std::size_t backslashesBefore(std::size_t i) const {
        std::size_t count = 0;
        while (i > count && text_[i - count - 1] == '\\') {
            ++count;
        }
        return count;
    }

    const std::string& text_;
    const char* const& cursor_;
    JsonPlaces* places_;
    std::vector<Frame> frames_;
};

namespace {

// A pointer into the text that tells the reader above how far the parser has read.
class CountingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char** cursor) : at_(at), cursor_(cursor) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        *cursor_ = ++at_;
        return *this;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

  private:
    const char* at_;
    const char** cursor_;
};

// Depth is checked on the text itself first: the parser never sees anything deeper. NUL bytes are refused
// here too, since the parser takes one for the end of the input and would ignore everything after it.
void checkText(const std::string& text, const std::string& label) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            throw JsonError(label + ": " + lineAndColumn(text, i) + ": NUL byte (not a text file)");
        }
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                throw JsonError(label + ": " + lineAndColumn(text, i) + ": nesting deeper than " +
                                std::to_string(kMaxJsonDepth) + " levels");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

std::string JsonPlaces::member(const std::string& parent, const std::string& name) {
    // RFC 6901: "~" and "/" in a name are escaped.
    std::string pointer = parent + "/";
    for (char c : name) {
        pointer += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return pointer;
}

std::string JsonPlaces::of(const std::string& pointer) const {
    const auto it = offsets_.find(pointer);
    return it == offsets_.end() ? "" : lineAndColumn(text_, it->second);
}

JsonDocument parseJsonDocument(const std::string& text, const std::string& label, bool withPlaces,
                               std::size_t maxBytes) {
    const std::string shown = printable(label);
    if (text.size() > maxBytes) {
        throw JsonError(label + ": file is larger than " + std::to_string(maxBytes) + " bytes");
    }
    checkText(text, shown);
    JsonDocument document;
    const char* cursor = text.data();
    DomReader reader(document.value, text, cursor, withPlaces ? &document.places : nullptr);
    try {
        nlohmann::json::sax_parse(CountingIterator(text.data(), &cursor),
                                  CountingIterator(text.data() + text.size(), &cursor), &reader);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(shown + ": " + reasonOf(e));
    }
    if (reader.failed) {
        throw JsonError(shown + ": " + lineAndColumn(text, reader.at) + ": " + reader.reason);
    }
    for (const std::string& warning : reader.warnings) {
        document.warnings.push_back(shown + ": " + warning);
    }
    return document;
}

nlohmann::json parseJson(const std::string& text, const std::string& label, std::size_t maxBytes) {
    return parseJsonDocument(text, label, false, maxBytes).value;
}

JsonDocument readJsonDocument(const std::string& path, bool withPlaces, std::size_t maxBytes) {
    std::string text;
    try {
        text = readTextFile(path, maxBytes);
    } catch (const TextFileError& e) {
        throw JsonError(e.what());
    }
    return parseJsonDocument(text, path, withPlaces, maxBytes);
}

nlohmann::json readJsonFile(const std::string& path, std::size_t maxBytes) {
    return readJsonDocument(path, false, maxBytes).value;
}

}  // namespace engine
