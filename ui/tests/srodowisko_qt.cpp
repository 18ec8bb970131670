// One QApplication for the whole test program, on the offscreen platform unless told otherwise.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class srodowisko_qt : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        aplikacja_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { aplikacja_.reset(); }

private:
    int argc_ = 1;
    char nazwa_[9] = "ui_tests";
    char* argv_[2] = {nazwa_, nullptr};
    std::unique_ptr<QApplication> aplikacja_;
};

[[maybe_unused]] ::testing::Environment* const rejestracja = ::testing::AddGlobalTestEnvironment(new srodowisko_qt);

}  // namespace
