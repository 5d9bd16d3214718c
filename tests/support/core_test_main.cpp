#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <ctime>

// Every test runs in one fixed time zone so that local dates are reproducible.
int main(int argc, char** argv) {
    setenv("TZ", "Europe/Lisbon", 1);
    tzset();
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
