/*
 * Checks that MediaLog drops old entries beyond its limit while its counts still include them.
 */
#include "engine/media/MediaLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::MediaLog;

TEST(MediaLogTest, KeepsOnlyTheMostRecentEntriesButCountsThemAll) {
    MediaLog log(3);
    // Records coin0, coin1, coin0, coin1, coin0. With the link added, the last three are coin1,
    // coin0 and the link, so coin1 is at the front.
    for (int i = 0; i < 5; ++i)
        log.Record(MediaLog::Kind::AudioPlayOnce, "Coins", "coin" + std::to_string(i % 2));
    log.Record(MediaLog::Kind::LinkOpened, "", "https://example.org");

    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries().front().detail, "coin1");
    EXPECT_EQ(log.Entries().back().detail, "https://example.org");
    EXPECT_EQ(log.Count(MediaLog::Kind::AudioPlayOnce, "coin0"), 3u);
    EXPECT_EQ(log.Count(MediaLog::Kind::AudioPlayOnce, "coin1"), 2u);
    EXPECT_EQ(log.Count(MediaLog::Kind::AudioPlay, "coin0"), 0u) << "counts are per kind";
    EXPECT_EQ(log.Count(MediaLog::Kind::LinkOpened, "https://example.org"), 1u);
}

}  // namespace
