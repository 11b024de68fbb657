/*
 * Reads phone requests and writes the server's snapshot as JSON. CSPScanner::Feed cuts a
 * connection's byte stream into single values. ReadRequest parses one such value, and read_message
 * and the read_* helpers pull typed fields through find_value, which gives defaults for absent
 * keys and throws SPTypeError on a wrong type. ReadRequest turns that exception into a dropped
 * request and bad syntax into a malformed one. WriteSnapshot goes the other way, from the record
 * structs to text.
 */
#include "Common/SmartPhones/spmessages.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using nlohmann::json;

namespace
{
bool IsWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes of a bare number or literal (true, false, null).
bool IsTokenByte(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '+' || c == '.';
}

bool IsLiteral(const std::string& token)
{
    return token == "true" || token == "false" || token == "null";
}

// nlohmann stores a non-negative integer as unsigned and a negative one as signed, so each is
// range-checked on its own. 3000000000 arrives unsigned, exceeds 2147483647 and throws, while -5
// takes the signed path. An absent key yields 0.
int read_int(const json& object, const char* key)
{
    const json& value = find_value(object, key, json::value_t::number_integer);
    if (value.is_number_unsigned())
    {
        if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
            throw SPTypeError(std::string(key) + ": beyond 32 bits");
        return int(value.get<std::uint64_t>());
    }
    const std::int64_t n = value.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw SPTypeError(std::string(key) + ": beyond 32 bits");
    return int(n);
}

bool read_bool(const json& object, const char* key)
{
    return find_value(object, key, json::value_t::boolean).get<bool>();
}

// Out-of-range levels are clamped, not rejected: 300 reads as 255 and -4 as 0.
int read_level(const json& object, const char* key)
{
    return std::clamp(read_int(object, key), 0, 255);
}

// Scene and Prog buttons share their layout.
template <typename Entry> json ButtonList(const QList<Entry>& entries)
{
    json list = json::array();
    // The name is copied with its explicit byte count, so a zero byte inside it does not cut it
    // short.
    for (const Entry& entry : entries)
        list.push_back({{"id", entry.id},
                        {"l", entry.l},
                        {"n", std::string(entry.name.constData(), std::size_t(entry.name.size()))},
                        {"s", entry.s}});
    return list;
}
} // namespace

void CSPScanner::Reset()
{
    m_value.clear();
    m_depth = 0;
    m_bInString = m_bEscape = m_bToken = m_bComplete = m_bBroken = false;
}

// Value() of a Complete result stays intact until the next call, which clears it first. An empty
// m_value means the scanner is between values.
CSPScanner::Status CSPScanner::Feed(const char*& p, const char* end)
{
    if (m_bBroken)
        return Malformed;
    if (m_bComplete)
    {
        m_value.clear();
        m_bComplete = false;
    }
    const auto broken = [this]
    {
        m_bBroken = true;
        return Malformed;
    };
    const auto complete = [this]
    {
        m_bComplete = true;
        return Complete;
    };
    for (; p < end; ++p)
    {
        const char c = *p;
        if (m_value.empty())
        {
            // Between values.
            if (IsWhitespace(c))
                continue;
            // The first byte picks the mode: a bracket starts depth 1, a quote a top-level string,
            // and a number or literal start a token. Anything else, such as a stray '}', breaks
            // the stream.
            m_value.push_back(c);
            if (c == '{' || c == '[')
                m_depth = 1;
            else if (c == '"')
                m_bInString = true;
            else if (c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n')
                m_bToken = true;
            else
                return broken();
            continue;
        }
        if (m_bToken)
        {
            // A bare token ends at the first byte that cannot belong to it, which is left for the
            // next value; a literal ends as soon as it is spelled out.
            if (!IsTokenByte(c))
            {
                // p stays on the ending byte, which is left for the next value: in '12 {' the
                // space ends the token and is later skipped. A number at the very end of the bytes
                // received stays Incomplete until more arrive.
                m_bToken = false;
                return complete();
            }
            if (m_value.size() >= kMaxValueSize)
                return broken();
            m_value.push_back(c);
            if (IsLiteral(m_value))
            {
                // The literal's last byte is taken: 'tru' gives Incomplete, and a following 'e'
                // gives Complete with 'true'.
                ++p;
                m_bToken = false;
                return complete();
            }
            continue;
        }
        if (m_value.size() >= kMaxValueSize)
            return broken();
        m_value.push_back(c);
        if (m_bInString)
        {
            // An escaped byte is taken unseen, so \" does not end the string, and brackets inside
            // strings leave the depth alone.
            if (m_bEscape)
                m_bEscape = false;
            else if (c == '\\')
                m_bEscape = true;
            else if (c == '"')
            {
                m_bInString = false;
                if (m_depth == 0)
                {
                    ++p;
                    return complete();
                }
            }
            continue;
        }
        if (c == '"')
            m_bInString = true;
        else if (c == '{' || c == '[')
        {
            // The first bracket set depth 1, so 16 levels pass and the 17th opening bracket breaks
            // the stream.
            if (++m_depth > kMaxDepth)
                return broken();
        }
        else if (c == '}' || c == ']')
        {
            // Brackets are counted, not matched: '[' closed by '}' completes here, and the parser
            // rejects it later.
            if (--m_depth == 0)
            {
                ++p;
                return complete();
            }
        }
    }
    return Incomplete;
}

// The defaults are function statics, so the returned reference outlives the call. A key holding
// null, or 2.5 where an integer is asked, throws SPTypeError naming key and type, as in 'id:
// number'.
const json& find_value(const json& object, const std::string& key, json::value_t type)
{
    static const json emptyObject = json::object();
    static const json zero = 0;
    static const json no = false;
    const json* fallback = nullptr;
    switch (type)
    {
    case json::value_t::object:
        fallback = &emptyObject;
        break;
    case json::value_t::number_integer:
        fallback = &zero;
        break;
    case json::value_t::boolean:
        fallback = &no;
        break;
    default:
        // std::logic_error is not SPTypeError, so ReadRequest's catch lets it pass to its caller.
        throw std::logic_error("find_value: only objects, integers and booleans are read");
    }
    const auto found = object.find(key);
    if (found == object.end())
        return *fallback;
    const json& value = *found;
    const bool ok = type == json::value_t::number_integer
                        ? value.is_number_integer() // signed or unsigned, never a fraction
                        : value.type() == type;
    if (!ok)
        throw SPTypeError(key + ": " + value.type_name());
    return value;
}

// A message without typ reads as kind 0, and one without content gets an empty object, so {}
// becomes a scene request with id 0 and s false.
int read_message(const json& value, json& content)
{
    if (!value.is_object())
        throw SPTypeError(std::string("request: ") + value.type_name());
    const int typ = read_int(value, "typ");
    content = find_value(value, "content", json::value_t::object);
    return typ;
}

Scene read_scene(const json& content)
{
    Scene scene;
    scene.id = read_int(content, "id");
    scene.s = read_bool(content, "s");
    return scene;
}

Prog read_prog(const json& content)
{
    Prog prog;
    prog.id = read_int(content, "id");
    prog.s = read_bool(content, "s");
    return prog;
}

void read_rgbw(const json& color, Color& into)
{
    into.r = read_level(color, "r");
    into.g = read_level(color, "g");
    into.b = read_level(color, "b");
    into.w = read_level(color, "w");
}

Color read_color(const json& content)
{
    Color color;
    color.rgbw = read_bool(content, "rgbw");
    color.s = read_bool(content, "s");
    read_rgbw(find_value(content, "color", json::value_t::object), color);
    return color;
}

Command read_command(const json& content)
{
    Command command;
    command.bo = read_bool(content, "bo");
    command.next = read_bool(content, "next");
    command.prev = read_bool(content, "prev");
    command.white = read_bool(content, "white");
    command.hold = read_bool(content, "hold");
    command.dim = read_int(content, "dim");
    command.speed = read_int(content, "speed");
    return command;
}

Dmx read_dmx(const json& content)
{
    Dmx dmx;
    // Channel, universe and level keep any 32-bit value; nothing clamps them here.
    dmx.chan = read_int(content, "chan");
    dmx.univ = read_int(content, "univ");
    dmx.level = read_int(content, "level");
    dmx.s = read_bool(content, "s");
    return dmx;
}

// Bad syntax ends the connection, while a type error or an unknown kind, as 5 or -1, only drops
// this request. Fields go into a local record first, so request is changed only on Request.
SPRead ReadRequest(const std::string& bytes, SPRequest& request)
{
    const json value = json::parse(bytes, nullptr, false);
    if (value.is_discarded())
        return SPRead::Malformed;
    try
    {
        json content;
        SPRequest read;
        read.typ = read_message(value, content);
        switch (read.typ)
        {
        case 0:
            read.scene = read_scene(content);
            break;
        case 1:
            read.prog = read_prog(content);
            break;
        case 2:
            read.color = read_color(content);
            break;
        case 3:
            read.command = read_command(content);
            break;
        case 4:
            read.dmx = read_dmx(content);
            break;
        default:
            return SPRead::Dropped;
        }
        request = read;
        return SPRead::Request;
    }
    catch (const SPTypeError&)
    {
        return SPRead::Dropped;
    }
}

std::string WriteSnapshot(const QList<Scene>& scenes, const QList<Prog>& programs, const Color& color,
                          const Command& command)
{
    // nlohmann's objects keep their keys sorted, which is the order the phone expects.
    const json snapshot = {
        {"clr",
         {{"typ", 2},
          {"content",
           {{"rgbw", color.rgbw},
            {"s", color.s},
            {"color", {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"w", color.w}}}}}}},
        {"cmd",
         {{"typ", 3},
          {"content",
           {{"bo", command.bo},
            {"dim", command.dim},
            {"hold", command.hold},
            {"next", command.next},
            {"prev", command.prev},
            {"speed", command.speed},
            {"white", command.white}}}}},
        {"prg", {{"typ", 1}, {"content", ButtonList(programs)}}},
        {"scn", {{"typ", 0}, {"content", ButtonList(scenes)}}},
    };
    // Names come from QString::toUtf8 and are valid UTF-8; a stray byte would become U+FFFD rather
    // than cut the snapshot.
    return snapshot.dump(-1, ' ', false, json::error_handler_t::replace);
}
