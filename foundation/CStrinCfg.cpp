/*
 * Fills a key-to-text map from an XML file once, when the table is constructed, and answers
 * lookups from memory afterwards. The first getLocalString call builds the shared table, so
 * setStringFile has to run before it to affect that table.
 */
#include "foundation/CStrinCfg.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"

std::string CStrinCfg::m_strFile = "config/strMap.xml";

void CStrinCfg::setStringFile(const std::string& path) { m_strFile = path; }

CStrinCfg::CStrinCfg() { load(m_strFile); }

CStrinCfg::~CStrinCfg() = default;

// On a miss the caller's own pointer comes back, so that result lives only as long as the caller's
// string. The key must not be null.
const char* CStrinCfg::operator[](const char* key) const {
    auto found = m_strMap.find(key);
    return found == m_strMap.end() ? key : found->second.c_str();
}

void CStrinCfg::load(const std::string& file) {
    // The file utility logs a file it cannot find or read; the table then stays empty.
    std::string text = engine::FileUtility::getInstance()->getStringFromFile(file);
    if (text.empty()) return;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        engine::log("string table \"%s\": not well-formed (%s); no texts loaded", file.c_str(), document.ErrorStr());
        return;
    }
    const tinyxml2::XMLElement* table = document.FirstChildElement("string");
    const tinyxml2::XMLElement* entry = table ? table->FirstChildElement("item") : nullptr;
    // Every element from the first "item" on counts, whatever its own name.
    for (; entry; entry = entry->NextSiblingElement()) {
        const char* key = entry->Attribute("key");
        const char* value = entry->Attribute("value");
        // An attribute that is present but empty passes this test, so an entry can map its key to
        // an empty text.
        if (!key || !value) {
            engine::log("string table \"%s\": line %d has no %s; skipped", file.c_str(), entry->GetLineNum(),
                        key ? "\"value\"" : "\"key\"");
            continue;
        }
        // The text is copied, so it outlives the document; when a key occurs twice, the later
        // entry wins.
        m_strMap[key] = value;
    }
}

const char* getLocalString(const char* key) { return (*ensureSingleton<CStrinCfg>())[key]; }
