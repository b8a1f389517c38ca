#pragma once
// The UI side of a list CSV import (csv_import.h): starts the worker, looks at its status every
// 20 ms, and when it has finished applies the staged list on this (the UI) thread, only on
// status 14 and only once, then reports the status. Destroying the runner (its page closed)
// cancels and joins the worker and applies nothing.
//
// Header-only on purpose: the job lives in the image library, which the pages link and the
// widgets library does not.

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "csv/csv_import.h"

namespace cw {

class CsvImportRunner : public QObject {
  public:
    using Apply = std::function<void(CsvListParser&)>;
    using Finished = std::function<void(int status)>;

    explicit CsvImportRunner(QObject* parent = nullptr) : QObject(parent) {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    }
    ~CsvImportRunner() override { cancel(); }
    CsvImportRunner(const CsvImportRunner&) = delete;
    CsvImportRunner& operator=(const CsvImportRunner&) = delete;

    // Returns 0, or why the worker could not be started (an errno value): nothing then runs,
    // and `finished` is never called.
    int start(std::string path, std::unique_ptr<CsvListParser> parser, Apply apply,
              Finished finished) {
        if (const int refused = job_.start(std::move(path), std::move(parser))) return refused;
        apply_ = std::move(apply);
        finished_ = std::move(finished);
        timer_.start();
        return 0;
    }
    bool running() const { return timer_.isActive(); }
    int percent() const { return job_.percent(); }

    // One tick of the timer.
    void poll() {
        const int status = job_.finish(apply_);
        if (status == kImportRunning) return;
        timer_.stop();
        apply_ = {};
        Finished finished = std::exchange(finished_, {});
        if (finished) finished(status);
    }

    // Stops the worker and waits for it; nothing is applied or reported.
    void cancel() {
        timer_.stop();
        job_.cancel();
        job_.join();
        apply_ = {};
        finished_ = {};
    }

  private:
    CsvImportJob job_;
    QTimer timer_;
    Apply apply_;
    Finished finished_;
};

}  // namespace cw
