#pragma once

#include "events/KVREvent.h"

#include <cstdint>
#include <string>
#include <utility>

/// What a web update execution does.
enum class WEBUPDATE_ACTION : std::int32_t
{
    WEBSITEUPDATE = 0, ///< check the document for a change by the update method
    KEYWORDS = 1,      ///< search the document for the keyword expression
    AUTOMATIC = 2,     ///< no check: the notice is raised and the user opens the page
};

/// How a change is detected when the action is WEBSITEUPDATE.
enum class WEBUPDATE_UPDATEMETHOD : std::int32_t
{
    CONTENT = 0,      ///< the document's content
    MODIFIEDTIME = 1, ///< its last-modified time
    SIZE = 2,         ///< its size
};

/// Which parts of the document are ignored before comparing or searching.
enum class WEBUPDATE_FILTERMETHOD : std::int32_t
{
    NONE = 0,
    HYPERLINKSCOMMENTS = 1,
    HYPERLINKS = 2,
    COMMENTS = 3,
};

/// A web page or local file watched at its run times, for a change or for keywords.
class CKVREventWebUpdate : public CKVREvent
{
public:
    bool operator==(const CKVREventWebUpdate&) const = default;

    std::string GetURL() const { return m_url; }
    void SetURL(std::string url) { m_url = std::move(url); }
    /// An address opened instead of the URL when the user follows a notice; may be empty.
    std::string GetURLSecondary() const { return m_urlSecondary; }
    void SetURLSecondary(std::string urlSecondary) { m_urlSecondary = std::move(urlSecondary); }
    /// The secondary address when there is one, else the URL.
    std::string GetURLToOpen() const { return m_urlSecondary.empty() ? m_url : m_urlSecondary; }
    WEBUPDATE_ACTION GetAction() const { return m_action; }
    void SetAction(WEBUPDATE_ACTION action) { m_action = action; }
    WEBUPDATE_UPDATEMETHOD GetUpdateMethod() const { return m_updateMethod; }
    void SetUpdateMethod(WEBUPDATE_UPDATEMETHOD updateMethod) { m_updateMethod = updateMethod; }
    /// The keyword expression searched when the action is KEYWORDS.
    std::string GetExpression() const { return m_expression; }
    void SetExpression(std::string expression) { m_expression = std::move(expression); }
    WEBUPDATE_FILTERMETHOD GetFilter() const { return m_filter; }
    void SetFilter(WEBUPDATE_FILTERMETHOD filter) { m_filter = filter; }

private:
    std::string m_url;
    std::string m_urlSecondary;
    WEBUPDATE_ACTION m_action = WEBUPDATE_ACTION::WEBSITEUPDATE;
    WEBUPDATE_UPDATEMETHOD m_updateMethod = WEBUPDATE_UPDATEMETHOD::CONTENT;
    std::string m_expression;
    WEBUPDATE_FILTERMETHOD m_filter = WEBUPDATE_FILTERMETHOD::HYPERLINKSCOMMENTS;
};
