#pragma once

#include "Common/SmartPhones/sprecords.h"

#include <QList>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>

// The smartphone protocol: JSON values in UTF-8, one after another on the stream with no framing.
// The phone sends requests {"typ": kind, "content": {...}}; the server sends one snapshot per
// connection.

// Cuts the byte stream of one connection into JSON values before anything parses them, so that a
// value is taken as soon as its last byte arrives and no value can grow beyond what a phone ever
// sends. It only finds where a value ends; the parser judges the grammar.
class CSPScanner
{
public:
    static constexpr std::size_t kMaxValueSize = 64 * 1024;
    static constexpr int kMaxDepth = 16;

    enum Status
    {
        Incomplete, // every byte given was taken; the value goes on
        Complete,   // Value() holds one value; the bytes after it are still to be fed
        Malformed   // not JSON, too long or too deep: the connection cannot go on
    };

    // Takes bytes from p up to end, stopping after the end of one value; p moves past what was
    // taken. After Malformed the scanner stays broken until Reset.
    Status Feed(const char*& p, const char* end);
    const std::string& Value() const { return m_value; }
    void Reset();

private:
    std::string m_value;
    int m_depth = 0;
    bool m_bInString = false;
    bool m_bEscape = false;
    bool m_bToken = false; // a bare number or literal at the top
    bool m_bComplete = false;
    bool m_bBroken = false;
};

// A request field whose JSON type is not the one the protocol gives it, an integer outside 32 bits,
// or a request that is not an object: the request is dropped.
class SPTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The value under key (exact match), or a default of the asked type when the key is absent: empty
// object, 0 or false. Asked only for objects, integers and booleans; a value of another type
// raises SPTypeError. An integer is a number without fraction or exponent.
const nlohmann::json& find_value(const nlohmann::json& object, const std::string& key,
                                 nlohmann::json::value_t type);
// The request's kind ("typ") and its "content" object.
int read_message(const nlohmann::json& value, nlohmann::json& content);
Scene read_scene(const nlohmann::json& content);
Prog read_prog(const nlohmann::json& content);
// Colour components are clamped to 0..255.
Color read_color(const nlohmann::json& content);
void read_rgbw(const nlohmann::json& color, Color& into);
Command read_command(const nlohmann::json& content);
Dmx read_dmx(const nlohmann::json& content);

enum class SPRead
{
    Request,  // request holds a request of kind 0 to 4
    Dropped,  // a wrong type or an unknown kind: this request only is lost
    Malformed // not JSON: the connection ends
};
// Parses and reads one value cut by the scanner.
SPRead ReadRequest(const std::string& bytes, SPRequest& request);

// The snapshot a client receives when it connects: compact, keys in ascending byte order, UTF-8
// names written as they are (control characters escaped).
std::string WriteSnapshot(const QList<Scene>& scenes, const QList<Prog>& programs, const Color& color,
                          const Command& command);
