#include "RecoveryWriter.h"

#include "HostDataCodec.h"
#include "HostDocument.h"
#include "KeyDrawer.h"
#include "OpenedFile.h"

#include <QDateTime>
#include <QUndoStack>

#include <utility>

namespace tpconf {

namespace {

constexpr int kQuietMs = 2000;
constexpr int kLongestMs = 30000;

} // namespace

RecoveryWriter::RecoveryWriter(const HostDocument& document, const OpenedFile& opened,
                               RecoverySlot slot, QObject* parent)
    : QObject(parent), document_(document), opened_(opened), slot_(std::move(slot)),
      keys_(std::make_unique<KeyDrawer>()) {
    quiet_.setSingleShot(true);
    longest_.setSingleShot(true);
    setDelays(kQuietMs, kLongestMs);
    connect(&quiet_, &QTimer::timeout, this, &RecoveryWriter::writeNow);
    connect(&longest_, &QTimer::timeout, this, &RecoveryWriter::writeNow);
    worker_.setMaxThreadCount(1);
    worker_.setExpiryTimeout(-1);
    connect(&document_, &HostDocument::changed, this, &RecoveryWriter::documentChanged);
    connect(&document_, &HostDocument::hostsReplaced, this, &RecoveryWriter::documentChanged);
    connect(document_.undoStack(), &QUndoStack::cleanChanged, this,
            &RecoveryWriter::documentChanged);
}

RecoveryWriter::~RecoveryWriter() {
    // A write under way is finished, never cut: the old file stays whole either way, but a
    // finished one is newer.
    worker_.waitForDone();
}

void RecoveryWriter::setDelays(int quietMs, int longestMs) {
    quiet_.setInterval(quietMs);
    longest_.setInterval(longestMs);
}

void RecoveryWriter::documentChanged() {
    if (!document_.isModified()) {
        // Saved, opened, new, or undone back to what the file holds: nothing to recover.
        discard();
        return;
    }
    lastChange_ = QDateTime::currentMSecsSinceEpoch();
    quiet_.start();
    if (!longest_.isActive()) {
        longest_.start();
    }
}

bool RecoveryWriter::encode(const HostList& hosts, KeyDrawer& keys, Image* image) {
    const ScrambleKey key = keys.drawFor(hosts);
    const std::size_t bound = HostDataCodec::encodedSizeBound(hosts);
    if (image->capacity < bound) {
        // Not zeroed: the bound allows for the longest names, and only the pages the image
        // fills ever take memory.
        image->data.reset(new char[bound]);
        image->capacity = bound;
    }
    return HostDataCodec::encodeInto(hosts, key, image->data.get(), &image->size, nullptr);
}

bool RecoveryWriter::prepare(RecoveryHeader* header) {
    quiet_.stop();
    longest_.stop();
    if (!encode(document_.hosts(), *keys_, &image_)) {
        // Hosts no file could hold are refused by a save too, which says why.
        return false;
    }
    header->fileName = document_.fileName();
    header->unsaved = true;
    header->hosts = document_.hosts().count();
    header->changed = lastChange_ != 0 ? lastChange_ : QDateTime::currentMSecsSinceEpoch();
    header->opened = opened_.path() == document_.fileName() ? opened_.stamp() : FileStamp();
    return true;
}

void RecoveryWriter::writeNow() {
    if (slot_.isNull()) {
        return;
    }
    if (busy_) {
        again_ = true;
        return;
    }
    if (!document_.isModified()) {
        discard();
        return;
    }
    RecoveryHeader header;
    if (!prepare(&header)) {
        return;
    }
    busy_ = true;
    onDisk_ = true;
    // The image stays untouched until the worker is done: no encode starts while busy_.
    const char* data = image_.data.get();
    const std::size_t size = image_.size;
    const int job = ++job_;
    worker_.start([this, header, data, size, job] {
        QString reason;
        const bool ok = slot_.write(header, data, size, &reason, midWrite_);
        QMetaObject::invokeMethod(
            this, [this, job, ok, reason] { finished(job, ok, reason); }, Qt::QueuedConnection);
    });
}

void RecoveryWriter::finished(int job, bool ok, const QString& reason) {
    if (!busy_ || job != job_) {
        return; // flush() or discard() already waited for it
    }
    busy_ = false;
    emit written(ok, reason);
    if (again_) {
        again_ = false;
        writeNow();
    }
}

void RecoveryWriter::flush() {
    if (slot_.isNull()) {
        return;
    }
    worker_.waitForDone();
    busy_ = false;
    again_ = false;
    if (!document_.isModified()) {
        discard();
        return;
    }
    RecoveryHeader header;
    if (!prepare(&header)) {
        return;
    }
    onDisk_ = true;
    QString reason;
    const bool ok = slot_.write(header, image_.data.get(), image_.size, &reason);
    emit written(ok, reason);
}

void RecoveryWriter::discard() {
    quiet_.stop();
    longest_.stop();
    worker_.waitForDone();
    busy_ = false;
    again_ = false;
    // The image held the passwords too; it goes with the file.
    image_ = Image();
    if (onDisk_ && !slot_.isNull()) {
        slot_.remove();
    }
    onDisk_ = false;
}

} // namespace tpconf
