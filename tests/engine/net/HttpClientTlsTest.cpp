#include <gtest/gtest.h>

#include <string>

#include "HttpClientFixture.h"
#include "SelfSignedTlsServer.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransfer.h"

using engine::HttpRequest;

class HttpClientTlsTest : public HttpClientFixture {};

TEST_F(HttpClientTlsTest, APeerWithAnUntrustedCertificateIsRefused) {
    SelfSignedTlsServer server;
    const std::string port = std::to_string(server.port());
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        const std::size_t before = delivered.size();
        send(HttpRequest::Method::Get, std::string("https://") + host + ":" + port + "/api/list", host);
        ASSERT_TRUE(tickUntilDelivered(before + 1));
        const DeliveredResponse& response = delivered[before];
        EXPECT_FALSE(response.succeeded);
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.errorText.find("certificate"), std::string::npos) << response.errorText;
    }
    EXPECT_EQ(server.completedHandshakes(), 0);
}

// A transfer that starts on HTTPS may be redirected on HTTPS only: a peer cannot move it to
// plain HTTP, where the rest of the exchange would travel unprotected. Plain HTTP may still go
// to HTTPS. (A trusted test peer would need a certificate authority of the tests' own, so the
// rule is checked where the transfer takes it from.)
TEST(HttpTransferRedirects, AnHttpsTransferIsRedirectedOnHttpsOnly) {
    struct Case {
        const char* url;
        const char* protocols;
    };
    const Case cases[] = {
        {"https://api.example.com/list", "https"},
        {"HTTPS://api.example.com/list", "https"},
        {"HttpS://api.example.com/list", "https"},
        {"http://api.example.com/list", "http,https"},
        {"", "http,https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_STREQ(engine::HttpTransfer::redirectProtocolsFor(c.url), c.protocols);
    }
}
