#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Every case has a bound of its own: a case still running when its bound runs
// out (a wait on a server that never answers, a loop that never ends) ends the
// program, naming the case, instead of holding the whole program until ctest's
// limit ends it without a word. CORVENA_TEST_CASE_SECONDS sets the bound
// (default 300 s, under ctest's 600 s for a whole program).
class CaseBound : public ::testing::EmptyTestEventListener {
public:
    explicit CaseBound(int seconds) : seconds_(seconds), watcher_([this] { watch(); }) {}
    ~CaseBound() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        watcher_.join();
    }

    void OnTestStart(const ::testing::TestInfo& info) override {
        std::lock_guard<std::mutex> lock(mutex_);
        name_ = std::string(info.test_suite_name()) + "." + info.name();
        started_ = std::chrono::steady_clock::now();
        running_ = true;
        wake_.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            if (!running_) {
                wake_.wait(lock);
                continue;
            }
            const auto deadline = started_ + std::chrono::seconds(seconds_);
            const auto started = started_;
            if (wake_.wait_until(lock, deadline, [&] { return stop_ || !running_ || started_ != started; })) continue;
            std::fprintf(stderr, "\n[  BOUND   ] %s is still running after %d s, past its bound; the program ends here.\n",
                         name_.c_str(), seconds_);
            std::fflush(stderr);
            std::fflush(stdout);
            _exit(124);
        }
    }

    const int seconds_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string name_;
    std::chrono::steady_clock::time_point started_;
    bool running_ = false;
    bool stop_ = false;
    std::thread watcher_;
};

int caseBoundSeconds() {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("CORVENA_TEST_CASE_SECONDS", &ok);
    return ok && s > 0 ? s : 300;
}

}  // namespace

// Every test program runs with a QApplication on the offscreen platform, so
// windows can be created and driven with real key and mouse events.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test program gets a home of its own, so programs running side by side
    // never share per-user settings or the ini file.
    QTemporaryDir home;
    if (home.isValid()) {
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvena"));
    QApplication::setOrganizationName(QStringLiteral("CorvenaTests"));
    // Per-user settings and data go to a throw-away test location, never the real ones.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    // Owned by gtest's listener list once appended; released before the list
    // goes so the watcher thread is joined while the program still stands.
    auto* bound = new CaseBound(caseBoundSeconds());
    ::testing::UnitTest::GetInstance()->listeners().Append(bound);
    const int status = RUN_ALL_TESTS();
    delete ::testing::UnitTest::GetInstance()->listeners().Release(bound);
    return status;
}
