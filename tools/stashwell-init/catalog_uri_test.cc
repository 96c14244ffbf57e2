// Tests of the catalog server read from a PostgreSQL URI.
#include "tools/stashwell-init/catalog_uri.h"

#include "gtest/gtest.h"

namespace {

TEST(CatalogUri, HostAndPort) {
  static const struct {
    const char* uri;
    bool ok;
    const char* server;  // host:port
  } cases[] = {
      {"postgresql://db1.example.com:5433/stashwell", true, "db1.example.com:5433"},
      {"postgres://owner:secret@db1/stashwell?sslmode=require", true, "db1:5432"},
      {"postgresql://u@[::1]:6543/d", true, "::1:6543"},
      {"postgresql://a:1,b:2/d", true, "a:1"},
      {"postgresql:///stashwell?host=/run/postgresql", true, "localhost:5432"},
      {"postgresql://h:65535", true, "h:65535"},
      {"postgresql://h:65536/d", false, ""},
      {"postgresql://h:0/d", false, ""},
      {"postgresql://h:x/d", false, ""},
      {"postgresql://[::1/d", false, ""},
      {"POSTGRESQL://h/d", false, ""},
      {"db/catalog.db", false, ""},
  };
  for (const auto& c : cases) {
    CatalogServer server;
    EXPECT_EQ(c.ok, ParseCatalogUri(c.uri, &server)) << c.uri;
    if (c.ok) {
      EXPECT_EQ(c.server, server.host + ":" + std::to_string(server.port)) << c.uri;
    }
  }
}

}  // namespace
