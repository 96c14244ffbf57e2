// Tests of the catalog server read from a PostgreSQL URI.
#include "tools/stashwell-init/catalog_uri.h"

#include "gtest/gtest.h"

namespace {

TEST(CatalogUri, HostAndPort) {
  static const struct {
    const char* uri;
    const char* server;  // host:port, or "" when refused
  } cases[] = {
      {"postgresql://db1.example.com:5433/stashwell", "db1.example.com:5433"},
      {"postgres://owner:secret@db1/stashwell?sslmode=require", "db1:5432"},
      {"postgresql://u@[::1]:6543/d", "::1:6543"},
      {"postgresql://a:1,b:2/d", "a:1"},
      {"postgresql:///stashwell?host=/run/postgresql", "localhost:5432"},
      {"postgresql://h:65535", "h:65535"},
      {"postgresql://h:65536/d", ""},
      {"postgresql://h:0/d", ""},
      {"postgresql://h:x/d", ""},
      {"postgresql://[::1/d", ""},
      {"POSTGRESQL://h/d", ""},
      {"db/catalog.db", ""},
  };
  for (const auto& c : cases) {
    CatalogServer server;
    EXPECT_EQ(c.server, ParseCatalogUri(c.uri, &server)
                            ? server.host + ":" + std::to_string(server.port)
                            : "")
        << c.uri;
  }
}

}  // namespace
