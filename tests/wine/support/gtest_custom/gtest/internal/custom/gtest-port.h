// GoogleTest port settings for MinGW's win32 thread model, which lacks std::mutex and std::condition_variable.
#ifndef PICTROVE_GTEST_CUSTOM_PORT_H
#define PICTROVE_GTEST_CUSTOM_PORT_H

#include <atomic>

// GoogleTest's own Notification is built on std::mutex; this one spins instead. It only starts
// threads of GoogleTest's own thread helpers, which the single-threaded test programs never use.
#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
public:
    Notification() : notified_(false) {}
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    void Notify() { notified_.store(true); }
    void WaitForNotification() {
        while (!notified_.load()) {
        }
    }

private:
    std::atomic<bool> notified_;
};

}  // namespace internal
}  // namespace testing

#endif
