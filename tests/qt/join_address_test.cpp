// join_address_test.cpp: the network screen's address box read as a host and a port.
#include "qtwindow/join_address.h"

#include <gtest/gtest.h>

namespace dolmir {
namespace {

struct AddressCase {
    const char* text;
    std::optional<JoinAddress> read;
};

TEST(JoinAddress, TakesHostsAndAddressesWithOrWithoutAPortAndNothingElse) {
    const AddressCase cases[] = {
        {"192.168.1.5", JoinAddress{"192.168.1.5", 41900}},
        {"  192.168.1.5:5000 ", JoinAddress{"192.168.1.5", 5000}},
        {"dolmir.local", JoinAddress{"dolmir.local", 41900}},
        {"my-pc:65535", JoinAddress{"my-pc", 65535}},
        {"[fe80::1]:41901", JoinAddress{"fe80::1", 41901}},
        {"[::1]", JoinAddress{"::1", 41900}},
        {"::1", JoinAddress{"::1", 41900}},  // bare IPv6: no port can follow it
        {"", std::nullopt},
        {"host:", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:08", std::nullopt},
        {"host:80x", std::nullopt},
        {"bad host", std::nullopt},
        {"-host", std::nullopt},
        {"a..b", std::nullopt},
        {"host;rm -rf", std::nullopt},
        {"[192.168.1.5]:80", std::nullopt},  // brackets are for IPv6 alone
        {"[fe80::1", std::nullopt},
        {"[fe80::1]80", std::nullopt},
        {"fe80::zz", std::nullopt},
        {"хост", std::nullopt},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(readJoinAddress(c.text, 41900), c.read) << '"' << c.text << '"';
}

}  // namespace
}  // namespace dolmir
