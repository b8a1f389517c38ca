/*
 * Builds the about box from a fixed control table, takes its title and fixed size from the
 * template, puts a drawn program icon in the picture control and ties OK to accept.
 */
#include "record/gui/record_about_dlg.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace cw {

namespace {

constexpr ControlSpec kAboutControls[] = {
    {CRecordAboutDlg::kIconId, ControlKind::Picture, kNoText, 0, {16, 16, 32, 32}},
    {CRecordAboutDlg::kVersionId,
     ControlKind::Label,
     kNoText,
     0,
     {64, 22, 200, 20},
     "Record Version 1.10"},
    {CRecordAboutDlg::kOkId, ControlKind::Button, kNoText, 0, {196, 60, 80, 26}, "OK"},
};
constexpr DialogTemplate kAboutTemplate{CRecordAboutDlg::kTemplateId, "About Record", 290, 100,
                                        kAboutControls};

QPixmap drawIcon(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A round badge with a recording dot and two sound waves.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x4E, 0x79));
    p.drawEllipse(QRectF(0, 0, s, s));
    p.setBrush(QColor(0xE0, 0x3C, 0x31));
    p.drawEllipse(QRectF(s * 0.22, s * 0.36, s * 0.28, s * 0.28));
    // The wave pen grows with the size but never drops below one pixel: a size of 16 gives 1 and a
    // size of 48 gives 3.
    QPen wave(Qt::white, qMax<qreal>(1.0, s / 16));
    wave.setCapStyle(Qt::RoundCap);
    p.setPen(wave);
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree: each arc starts at -50 degrees and spans 100, so
    // both waves open rightward from the dot.
    p.drawArc(QRectF(s * 0.30, s * 0.28, s * 0.36, s * 0.44), -50 * 16, 100 * 16);
    p.drawArc(QRectF(s * 0.30, s * 0.16, s * 0.52, s * 0.68), -50 * 16, 100 * 16);
    return pm;
}

}  // namespace

QIcon recordProgramIcon() {
    QIcon icon;
    // The icon is drawn at three sizes, so QIcon can pick the one closest to each request instead
    // of scaling a single image.
    for (int size : {16, 32, 48}) icon.addPixmap(drawIcon(size));
    return icon;
}

CRecordAboutDlg::CRecordAboutDlg(QWidget* parent) : QDialog(parent) {
    form_ = buildForm(this, kAboutTemplate);
    setWindowTitle(QString::fromUtf8(kAboutTemplate.caption));
    setFixedSize(kAboutTemplate.width, kAboutTemplate.height);
    form_.item<QLabel>(kIconId)->setPixmap(recordProgramIcon().pixmap(32, 32));
    auto* ok = form_.item<QPushButton>(kOkId);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace cw
