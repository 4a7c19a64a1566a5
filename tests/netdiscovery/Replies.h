#pragma once

// DNS messages, put together by hand. They travel in strings.

#include <string>
#include <vector>

namespace tavdex::test {

using namespace std::string_literals;
using Texts = std::vector<std::string>;

inline const std::string kQuery = "\0\0\0\0\0\2\0\0\0\0\0\0"
                                  "\14_host-config\4_udp\5local\0\0\x0C\x80\1"
                                  "\15_network-scan\4_tcp\5local\0\0\x0C\x80\1"s;

namespace dns {

inline std::string word(std::size_t number)
{
    return {static_cast<char>(number >> 8), static_cast<char>(number)};
}

inline std::string header(std::size_t questions = 0)
{
    return word(0) + word(0x8400) + word(questions) + word(1) + word(0) + word(0);
}

/// Labels, or the strings of a TXT record.
inline std::string counted(const Texts& texts)
{
    std::string bytes;
    for (const std::string& text : texts)
        bytes += static_cast<char>(text.size()) + text;
    return bytes;
}

inline std::string name(const Texts& labels)
{
    return counted(labels) + '\0';
}

inline std::string pointerTo(std::size_t offset)
{
    return word(0xC000 | offset);
}

inline std::string question(const std::string& name)
{
    return name + word(12) + word(1);
}

inline std::string record(const std::string& name, std::size_t type, const std::string& data)
{
    return name + word(type) + word(1) + word(0) + word(120) + word(data.size()) + data;
}

inline std::string txt(const std::string& name, const Texts& strings)
{
    return record(name, 16, counted(strings));
}

inline std::string aaaa(const std::string& name, const std::vector<std::size_t>& groups)
{
    std::string address;
    for (const std::size_t group : groups)
        address += word(group);
    return record(name, 28, address);
}

inline const std::string kHostConfig = name({"printer", "_host-config", "_udp", "local"});
inline const std::string kNetworkScan = name({"printer", "_network-scan", "_tcp", "local"});

inline std::string replyWith(const Texts& pairs)
{
    return header() + txt(kHostConfig, pairs);
}

/// None of these holds a pair that can be read.
inline Texts brokenReplies()
{
    const std::string label = counted({"_host-config"});
    const Texts pairs{"NAME=1 broken"};
    Texts replies{
        header() + txt(pointerTo(12), pairs),
        header() + txt(label + pointerTo(12), pairs),
        header() + txt(label + pointerTo(27), {}).substr(0, 15) + pointerTo(25) + std::string(32, '\x10'),
        header() + txt(label + pointerTo(4), pairs),
        header() + txt(label + pointerTo(0x3FFF), pairs),
        header() + txt(name(Texts(30, "_host-config")), pairs),
        header() + txt(name({}), pairs) + txt(kHostConfig, pairs),
        header() + name({"other"}) + word(1) + word(1) + word(0) + word(0) + word(0xFFFF) + txt(kHostConfig, pairs),
        header(1) + question(pointerTo(12)) + txt(kHostConfig, pairs),
        header(0xFFFF) + txt(kHostConfig, pairs),
        std::string(8192, '\xFF'),
    };
    const std::string whole = replyWith(pairs);
    for (std::size_t size = 0; size < whole.size(); ++size)
        replies.push_back(whole.substr(0, size));
    return replies;
}

} // namespace dns
} // namespace tavdex::test
