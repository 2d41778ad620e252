#pragma once

#include <map>
#include <string>

#include "foundation/CSingleton.h"

// The string table: display texts by key, read from an XML file among the assets.
//
// The file's first "string" element holds one element per entry, each with the attributes
// "key" and "value" (the elements are normally named "item"). A file that is missing or not
// well-formed leaves the table empty, and an entry without a key or a value is skipped, so a
// lookup of a key the table lacks simply gives the key back.
class CStrinCfg : public CSingleton<CStrinCfg> {
public:
    // The file later tables load, "config/strMap.xml" at first (search paths apply).
    static std::string m_strFile;
    // Replaces the file for tables loaded from now on; a loaded table keeps its texts.
    static void setStringFile(const std::string& path);

    // Loads the table from `m_strFile`.
    CStrinCfg();
    ~CStrinCfg();

    // The text under key, or key itself when the table lacks it. A text stays valid for as
    // long as the table lives.
    const char* operator[](const char* key) const;

private:
    void load(const std::string& file);

    std::map<std::string, std::string, std::less<>> m_strMap;
};

// The text of a key in the string table (loaded on first use), or the key itself.
const char* getLocalString(const char* key);
