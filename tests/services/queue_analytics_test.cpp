/*
 * Checks that analytics events reach a queue file, one JSON record a line, as they are logged, and
 * that the file survives crashes and damage. Each test opens a QueueAnalytics for a named session,
 * logs events and reads the file back with read_analytics_queue, often while the writer is still
 * open. Opening the same file again plays the part of the next run of the game, which has to deal
 * with whatever the last one left at the end.
 */
#include "services/queue_analytics.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/file_text.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

class QueueAnalyticsTest : public ::testing::Test {
 protected:
  // Process id and test name together keep tests apart even when several test programs run at
  // once. SetUp removes the folder without creating it, so a queue has to make its own; tests that
  // write files first create it themselves.
  fs::path dir =
      fs::temp_directory_path() / ("ps_analytics_" + std::to_string(getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path file = dir / "queue.jsonl";
  Log log;
  double clock = 100;

  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override { fs::remove_all(dir); }
  QueueAnalytics open(const std::string& session, const fs::path& where) {
    // The clock is read through this at every event, so a test moves time by assigning clock, and
    // the queue must not outlive the fixture.
    return QueueAnalytics(
        where.string(), session, [this] { return clock; }, log);
  }
  QueueAnalytics open(const std::string& session) { return open(session, file); }
};

// Collection off: nothing reaches the queue, while the session still knows what the game logged.
TEST_F(QueueAnalyticsTest, WithCollectionOffNothingIsQueued) {
  auto a = open("s1");
  std::vector<AnalyticsEvent> heard;
  const Connection heard1 = a.add_listener([&](const AnalyticsEvent& e) { heard.push_back(e); });
  a.log_event("race_win_0");
  a.set_collection_enabled(false);
  a.log_event("race_lose_1");
  a.set_collection_enabled(true);
  a.log_event("race_win_2");
  std::vector<AnalyticsEvent> queued{{"race_win_0", 100, "s1"}, {"race_win_2", 100, "s1"}};
  EXPECT_EQ(read_analytics_queue(file.string()), queued);
  // The false marks an event logged while collection was off: listeners hear it and count includes
  // it, but the file does not hold it.
  std::vector<AnalyticsEvent> logged{
      {"race_win_0", 100, "s1"}, {"race_lose_1", 100, "s1", false}, {"race_win_2", 100, "s1"}};
  EXPECT_EQ(heard, logged);
  EXPECT_EQ(a.count("race_lose_1"), 1u);
}

TEST_F(QueueAnalyticsTest, EveryEventIsOnDiskAsSoonAsItIsLogged) {
  auto a = open("s1");
  std::vector<AnalyticsEvent> heard;
  const Connection heard2 = a.add_listener([&](const AnalyticsEvent& e) { heard.push_back(e); });
  a.log_event("race_win_0");
  clock = 101.5;
  // A raw line break would split the record in two, so quotes and newline must be escaped on
  // writing and restored on reading.
  a.log_event("name with \"quotes\"\n");
  // Read while the writer is still open: nothing waits for a flush or a close.
  auto on_disk = read_analytics_queue(file.string());
  std::vector<AnalyticsEvent> want{{"race_win_0", 100, "s1"}, {"name with \"quotes\"\n", 101.5, "s1"}};
  EXPECT_EQ(on_disk, want);
  EXPECT_EQ(std::vector<AnalyticsEvent>(a.recent().begin(), a.recent().end()), want);
  EXPECT_EQ(heard, want);
  EXPECT_EQ(a.count("race_win_0"), 1u);
}

TEST_F(QueueAnalyticsTest, MemoryKeepsALatestWindowButCountsEveryEvent) {
  QueueAnalytics a(
      "", "s1", [] { return 0.0; }, log);
  a.log_event("first");
  for (std::size_t i = 0; i < QueueAnalytics::kRecentEvents; ++i) a.log_event("race_win_0");
  // One event more than the window holds was logged, so "first" has dropped out of recent() while
  // its count and the total still include it.
  EXPECT_EQ(a.recent().size(), QueueAnalytics::kRecentEvents);
  EXPECT_EQ(a.recent().front().name, "race_win_0");
  EXPECT_EQ(a.count("first"), 1u);
  EXPECT_EQ(a.count("race_win_0"), QueueAnalytics::kRecentEvents);
  EXPECT_EQ(a.total(), QueueAnalytics::kRecentEvents + 1);
}

TEST_F(QueueAnalyticsTest, EventsLoggedBeforeTheGameDiesAreInTheQueue) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child works on a copy of the fixture. It must leave by _exit, or it would go on to run
  // TearDown and the remaining tests as a second test program.
  if (child == 0) {
    auto a = open("doomed");
    a.log_event("race_win_3");
    a.log_event("race_lose_4");
    _exit(0);  // no destructors, no flush: the way a crash leaves the process
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  auto on_disk = read_analytics_queue(file.string());
  ASSERT_EQ(on_disk.size(), 2u);
  EXPECT_EQ(on_disk[1], (AnalyticsEvent{"race_lose_4", 100, "doomed"}));
}

TEST_F(QueueAnalyticsTest, ALaterSessionAppends) {
  // The temporary queue is destroyed at the end of this statement, so the first session is closed
  // before the second opens.
  open("s1").log_event("a");
  open("s2").log_event("b");
  auto on_disk = read_analytics_queue(file.string());
  ASSERT_EQ(on_disk.size(), 2u);
  EXPECT_EQ(on_disk[0].session, "s1");
  EXPECT_EQ(on_disk[1].session, "s2");
}

TEST_F(QueueAnalyticsTest, ARecordTornByACrashIsCutOffBeforeAppending) {
  open("s1").log_event("kept");
  { std::ofstream(file, std::ios::app) << R"({"name":"torn","ti)"; }
  EXPECT_EQ(read_analytics_queue(file.string()).size(), 1u);  // a reader skips the torn tail
  // Without the cut, this record would be joined to the torn text on one line and neither could be
  // read.
  open("s2").log_event("next");
  auto on_disk = read_analytics_queue(file.string());
  ASSERT_EQ(on_disk.size(), 2u);
  EXPECT_EQ(on_disk[1].name, "next");
  EXPECT_EQ(log.error_count(), 1u);
}

TEST_F(QueueAnalyticsTest, AHugeUnwrittenTailIsCutOffWithoutReadingIt) {
  open("s1").log_event("kept");
  const auto whole = fs::file_size(file);
  // Extended and never written, as a file system can leave a file after a crash: 40 GB of hole.
  fs::resize_file(file, std::uintmax_t{40} << 30);
  open("s2").log_event("next");
  auto on_disk = read_analytics_queue(file.string());
  ASSERT_EQ(on_disk.size(), 2u);
  EXPECT_EQ(on_disk[0].name, "kept");
  EXPECT_EQ(on_disk[1].name, "next");
  // "kept" and "next" are equally long, so two records take about twice the size of one. The 100
  // spare bytes allow for small differences, while a remaining hole would exceed the limit by far.
  EXPECT_LT(fs::file_size(file), 2 * whole + 100);
  EXPECT_EQ(log.error_count(), 1u);
}

TEST_F(QueueAnalyticsTest, AnEndTooLongForARecordIsKeptAsideAndANewQueueStarts) {
  open("s1").log_event("kept");
  const std::string junk(1 << 20, 'x');
  { std::ofstream(file, std::ios::app) << junk; }
  const std::string before = read_whole_file(file).text;
  // A megabyte without a line break is no torn record, so the whole file, "kept" included, moves
  // to a .damaged-1 name byte for byte instead of being cut.
  open("s2").log_event("next");
  auto on_disk = read_analytics_queue(file.string());
  ASSERT_EQ(on_disk.size(), 1u);
  EXPECT_EQ(on_disk[0].name, "next");
  EXPECT_EQ(read_whole_file(file.string() + ".damaged-1").text, before);
  EXPECT_EQ(log.error_count(), 1u);
}

TEST_F(QueueAnalyticsTest, AQueueThatCannotBeWrittenIsOneErrorAndEventsStayInMemory) {
  fs::create_directories(dir);
  { std::ofstream(dir / "not_a_folder") << "x"; }
  // The parent of this path is a regular file, so the queue cannot be created whatever rights the
  // user has.
  auto a = open("s1", dir / "not_a_folder" / "queue.jsonl");
  a.log_event("a");
  a.log_event("b");
  EXPECT_EQ(log.error_count(), 1u);
  EXPECT_EQ(a.total(), 2u);
}

TEST_F(QueueAnalyticsTest, AMalformedLineNamesFileAndLine) {
  fs::create_directories(dir);
  {
    std::ofstream(file) << R"({"name":"a","time":1,"session":"s"})"
                        << "\n"
                        << R"({"name":2})"
                        << "\n";
  }
  try {
    // The first line is valid, so the error has to come from the second, where name is a number.
    read_analytics_queue(file.string());
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), file.string() + ":2: not an analytics record");
  }
}

TEST(AnalyticsSession, FreshIdsDiffer) {
  auto a = new_analytics_session();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, new_analytics_session());
}

}  // namespace
}  // namespace ps
