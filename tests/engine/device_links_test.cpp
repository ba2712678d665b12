/*
 * Checks which URLs are handed to the system and what the app reports as its identity. A
 * replaceable opener takes the system's place, so the test starts no browser. Open judges the URL
 * first and calls the opener only for web links; the opener's answer then decides between Opened
 * and Failed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/device/app_identity.h"
#include "engine/device/links.h"

using ae::LinkResult;
using ae::Links;

TEST(DeviceLinks, OnlyWebLinksReachTheSystem) {
    std::vector<std::string> opened;
    Links::SetOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    struct Case {
        const char* url;
        LinkResult want;
    } cases[] = {
        {"https://example.org/page", LinkResult::Opened},
        {"HTTP://example.org", LinkResult::Opened},
        {"market://details?id=com.auraduel.game", LinkResult::Logged},
        {"file:///etc/passwd", LinkResult::Refused},
        {"javascript:alert(1)", LinkResult::Refused},
        {"https://", LinkResult::Refused},
        {"https:///path", LinkResult::Refused},
        {"https://example.org/a b", LinkResult::Refused},
        {"https://example.org/\n--flag", LinkResult::Refused},
        {"http://x.org/;$(id)`id`", LinkResult::Opened},  // handed over as one argument, never to a shell
        {"", LinkResult::Refused},
        {" https://example.org", LinkResult::Refused},
    };
    for (auto& c : cases) EXPECT_EQ(Links::Open(c.url), c.want) << c.url;
    // Links arrive unchanged and in call order, with the upper-case scheme kept; the market link
    // was logged without reaching the opener.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/page", "HTTP://example.org",
                                                "http://x.org/;$(id)`id`"}));
    // The same host opens with a short path, so the length of 3020 characters is what gets this
    // one refused.
    EXPECT_EQ(Links::Open("https://example.org/" + std::string(3000, 'a')), LinkResult::Refused);

    Links::SetOpener([](const std::string&) { return false; });
    EXPECT_EQ(Links::Open("https://example.org"), LinkResult::Failed);
    Links::SetOpener(nullptr);
}

TEST(DeviceIdentity, NameIdentifierAndBuildVersion) {
    EXPECT_EQ(ae::AppIdentity::ProductName(), "Aura Duel");
    EXPECT_EQ(ae::AppIdentity::Identifier(), "com.auraduel.game");
    EXPECT_EQ(ae::AppIdentity::Version(), AURA_VERSION);
    // Two empty strings would also pass the comparison above, so emptiness is checked apart.
    EXPECT_FALSE(ae::AppIdentity::Version().empty());
}
