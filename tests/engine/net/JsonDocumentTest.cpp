/*
 * Holds JsonDocument to two outcomes: well-formed text gives a root that plain cJSON calls can
 * walk, and text that is not JSON gives an invalid document with a null root.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/net/JsonDocument.h"

using engine::JsonDocument;

TEST(JsonDocument, ReadsATreeByNameChildAndSibling) {
    const JsonDocument document(
        R"({"Code":200,"Data":[{"Name":"Tea;Thé","SN":"g1"},{"Name":"Pie","SN":"g2"}],"Note":null})");
    ASSERT_TRUE(document.isValid());
    const cJSON* code = cJSON_GetObjectItemCaseSensitive(document.root(), "Code");
    ASSERT_TRUE(cJSON_IsNumber(code));
    EXPECT_EQ(code->valueint, 200);

    const cJSON* data = cJSON_GetObjectItemCaseSensitive(document.root(), "Data");
    std::vector<std::pair<std::string, std::string>> games;
    // An array keeps its first element in child and links the rest through next, which is null at
    // the end, so the pairs come out in text order: g1, then g2.
    for (const cJSON* game = data->child; game; game = game->next) {
        games.emplace_back(cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(game, "Name")),
                           cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(game, "SN")));
    }
    EXPECT_EQ(games, (std::vector<std::pair<std::string, std::string>>{{"Tea;Thé", "g1"}, {"Pie", "g2"}}));
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(document.root(), "Missing"), nullptr);
}

TEST(JsonDocument, TextThatIsNotJsonHasNoRoot) {
    // The last case fails only by the comma before the closing brace, and the third by ending
    // inside its array.
    for (const std::string text : {"", "HttpError", "{\"Data\":[", "<html></html>", "{\"Code\":200,}"}) {
        SCOPED_TRACE(text);
        const JsonDocument document(text);
        EXPECT_FALSE(document.isValid());
        EXPECT_EQ(document.root(), nullptr);
    }
}
