#include <gtest/gtest.h>

#include <string>

#include "HttpClientFixture.h"
#include "SelfSignedTlsServer.h"
#include "engine/net/HttpRequest.h"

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
