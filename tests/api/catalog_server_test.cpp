// SPDX-License-Identifier: MIT
// Where the catalogue client looks: the built-in address, the development overrides from the
// environment, and the address as the error screen names it.
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/api.h"
#include "local_catalog_server.h"

namespace tk::test {
namespace {

// Sets (or, with none, unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is read before _set() changes it. The separate "is set" check is needed
    // because qgetenv() gives an empty array both for an unset variable and for an empty one. Only
    // the pointer to the name is kept, so the name must outlive the object, as a string literal
    // does.
    ScopedEnv(const char* name, std::optional<QByteArray> value)
        : _name(name),
          _old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        _set(value);
    }
    ~ScopedEnv() { _set(_old); }
    // A copy would restore the variable a second time, perhaps over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void _set(const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(_name, *value);
        } else {
            qunsetenv(_name);
        }
    }

    const char* _name;
    std::optional<QByteArray> _old;
};

// The result is built before noOverride is destroyed, so the address is read with the variable
// unset, and the caller's value is back on return.
QUrl builtInBase() {
    const ScopedEnv noOverride("TOVOKESTA_CATALOG_URL", std::nullopt);
    return CatalogServer::fromEnvironment().base;
}

TEST(CatalogServerTest, BuiltInAddressIsHttpsUnderTovokesta) {
    const QUrl base = builtInBase();
    EXPECT_EQ(base.scheme(), "https");
    EXPECT_FALSE(base.host().isEmpty());
    EXPECT_EQ(base.path(), "/tovokesta");
}

// With `taken` true the value itself is expected as the base; with false, the built-in address.
struct Override {
    const char* value;
    bool taken;

    // googletest finds this by argument-dependent lookup; without it, a failure would show the raw
    // bytes of the struct.
    friend void PrintTo(const Override& override, std::ostream* out) {
        *out << '"' << override.value << '"';
    }
};

class CatalogUrlOverrideTest : public ::testing::TestWithParam<Override> {};

TEST_P(CatalogUrlOverrideTest, TakesOnlyAbsoluteHttpsAddresses) {
    const QUrl builtIn = builtInBase();
    const ScopedEnv env("TOVOKESTA_CATALOG_URL", QByteArray(GetParam().value));
    EXPECT_EQ(CatalogServer::fromEnvironment().base,
              GetParam().taken ? QUrl(GetParam().value) : builtIn);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, CatalogUrlOverrideTest,
    ::testing::Values(Override{"https://127.0.0.1:8443/tovokesta", true},
                      Override{"https://catalog.test/shop/tovokesta", true},
                      Override{"http://127.0.0.1:8080/tovokesta", false},
                      Override{"/tovokesta", false}, Override{"127.0.0.1:8443/tovokesta", false},
                      Override{"https:///tovokesta", false}, Override{"https://", false},
                      Override{"ftp://catalog.test/tovokesta", false}, Override{"", false}));

TEST(CatalogServerTest, TrustsTheAuthorityNamedByTheEnvironment) {
    {
        const ScopedEnv noCa("TOVOKESTA_CATALOG_CA", std::nullopt);
        EXPECT_TRUE(CatalogServer::fromEnvironment().extraCas.isEmpty());
    }
    const LocalCatalogServer nginx;
    // Declared after nginx, so the variable is restored before the server is destroyed.
    const ScopedEnv ca("TOVOKESTA_CATALOG_CA", QByteArray::fromStdString(nginx.caFile().string()));
    const QList<QSslCertificate> extra = CatalogServer::fromEnvironment().extraCas;
    // Stops the test here on a wrong count, since the next line indexes the list.
    ASSERT_EQ(extra.size(), 1);
    EXPECT_EQ(extra[0], nginx.catalogServer().extraCas.at(0));
}

struct Shown {
    const char* base;
    const char* display;

    friend void PrintTo(const Shown& shown, std::ostream* out) { *out << shown.base; }
};

class DisplayAddressTest : public ::testing::TestWithParam<Shown> {};

TEST_P(DisplayAddressTest, NamesHostPortAndPathWithoutScheme) {
    const CatalogServer server{QUrl(GetParam().base), {}};
    EXPECT_EQ(server.displayAddress(), GetParam().display);
}

// Port 443, the https default, is dropped while 8443 stays. A trailing slash and the "user@" part
// vanish too, and an IPv6 host keeps its brackets.
INSTANTIATE_TEST_SUITE_P(
    Addresses, DisplayAddressTest,
    ::testing::Values(
        Shown{"https://catalog.example.com/tovokesta", "catalog.example.com/tovokesta"},
        Shown{"https://catalog.example.com:443/tovokesta", "catalog.example.com/tovokesta"},
        Shown{"https://127.0.0.1:8443/tovokesta", "127.0.0.1:8443/tovokesta"},
        Shown{"https://catalog.example.com/tovokesta/", "catalog.example.com/tovokesta"},
        Shown{"https://user@[::1]:8443/tovokesta", "[::1]:8443/tovokesta"}));

}  // namespace
}  // namespace tk::test
