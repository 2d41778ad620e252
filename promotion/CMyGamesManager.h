#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Language.h"
#include "engine/base/RefCounted.h"
#include "foundation/CSingleton.h"
#include "promotion/sGamesInfo.h"

class CFileDown;

namespace engine {
class CallFunction;
}

// Keeps the lists of the makers' other games that the promotion server recommends: sends the
// list requests and the show and click events, parses each reply into records, brings the
// records' icons into the promotion icon folder one at a time, and keeps the records whose icon
// is on disk in a ready list per kind. When a reply's icons are all handled it runs its
// download-finished callback. At construction it puts the promotion pictures' language folder
// on the search paths.
//
// Main thread only. Replies that cannot be read leave the ready lists as they were; an icon
// that cannot be fetched drops its record and the chain goes on with the next one. After a
// reply that leaves its list empty, list requests wait for a back-off (30 s, doubling up to
// 15 min while the lists stay empty) and then go out once, however often they were asked for.
class CMyGamesManager : public CSingleton<CMyGamesManager>, public engine::RefCounted {
public:
    // The list kind: also the request tag and the "type" query value.
    enum EGamesInfoType { eLeftTop = 1, eFullScreen = 2, eExit = 3, eMore = 4 };

    static constexpr float kFirstBackoffSeconds = 30;
    static constexpr float kLongestBackoffSeconds = 900;

    // The device languages that have a promotion folder; empty at program start.
    static std::vector<engine::Language> m_useLanguages;
    // Registers a language with a promotion folder; call before the manager is made.
    static void addLanguage(engine::Language language);
    // The promotion folder of a language, or null for a language that has none.
    static const char* folderForLanguage(engine::Language language);

    // Registers the four reply handlers, reads the installed apps and adds the language folder.
    CMyGamesManager();
    // Releases the callback, deletes every record, stops every download, unregisters the
    // handlers and clears the singleton pointer.
    ~CMyGamesManager() override;

    // The action run when a reply's records are all handled (retained; may replace itself).
    virtual engine::CallFunction* getDownFinishedCall() const { return downFinishedCall_; }
    virtual void setDownFinishedCall(engine::CallFunction* action);

    // The serial becomes "Android_" followed by `s`.
    void setFilterString(const std::string& s);
    const std::string& getSerial() const { return serial_; }
    const std::string& getInstalled() const { return installed_; }

    // POSTs the recommended-games request with the serial and the installed apps (tag "2"),
    // after switching the pop-up's show events on.
    void doReauestRecommendGames();
    // GETs the list of a kind (tag: the kind).
    void doReauestGamesInfoByType(int type);
    // GETs the full-screen list filtered by the installed apps (tag "2").
    void doReauestGamesWithFilterInstalled();
    // Reports that a game was shown or clicked; the replies are dropped.
    void doRecommendGameShow(const std::string& sn);
    void doRecommendGameClisk(const std::string& sn);

    // The ready records of a kind, in the order they became ready; callers take a copy.
    const std::vector<sGamesInfo*>& getGamesInfoByType(int type);

    // Reply handlers of the four kinds: "HttpError" is ignored, other bodies are parsed.
    void onTypeLeftTopFinished(const std::string& body);
    void onFullScreenFinished(const std::string& body);
    void onExitFinished(const std::string& body);
    void onMoreFinished(const std::string& body);

    // The tag of an event request: never one of the list tags, so no event reply is routed
    // into a list parser, whatever the serial.
    static std::string eventTag(const std::string& sn) { return "event:" + sn; }
    // True while list requests wait for the back-off.
    bool isBackingOff() const { return backingOff_; }
    // The downloads whose outcome has not been handled yet.
    std::size_t getDownloadCount() const { return downloads_.size(); }

    // Internal steps of a reply: parse, then fetch the icons one after another.
    void _parseJson(const std::string& body, int type);
    void _downGamesInfo(int type);
    // True when a download started; false when the icon was already on disk.
    bool _downItemByInfo(sGamesInfo* record, int type);
    void _onFileDownFinished(engine::RefCounted* sender);
    void _onFileDownFailed(engine::RefCounted* sender);

private:
    void dropListsOf(int type);
    // Takes a downloader out of the list and hands back its record; null when it is not ours.
    sGamesInfo* takeDownload(CFileDown* download);
    void onChainEnded(int type);
    void sendListRequest(std::function<void()> send);
    void startBackoff();
    void onBackoffOver();

    std::string root_;
    engine::CallFunction* downFinishedCall_ = nullptr;  // retained
    std::string showEventUrl_;
    std::string clickEventUrl_;
    std::map<int, std::list<sGamesInfo*>> pending_;
    std::map<int, std::vector<sGamesInfo*>> ready_;
    std::vector<sGamesInfo*> retired_;
    std::list<CFileDown*> downloads_;  // retained; each one's user data is its record
    std::string serial_;
    std::string installed_;
    bool backingOff_ = false;
    float nextBackoffSeconds_ = kFirstBackoffSeconds;
    std::function<void()> deferredRequest_;
};
