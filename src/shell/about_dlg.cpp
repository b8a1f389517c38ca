#include "shell/about_dlg.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "settings/setting.h"
#include "widgets/qt_text.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

constexpr int kOkId = 1;

constexpr ControlSpec kAboutControls[] = {
    {CAboutDlg::kVersionId, ControlKind::Label, kNoText, 0, {24, 96, 300, 24}, ""},
    {kOkId, ControlKind::Button, 0, 0, {264, 132, 80, 26}, "OK"},
};
constexpr DialogTemplate kAboutTemplate{CAboutDlg::kTemplateId, "About", 360, 170, kAboutControls};

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    form_ = buildForm(this, kAboutTemplate);
    setFixedSize(kAboutTemplate.width, kAboutTemplate.height);
    // OnInitDialog: the dialog's texts, then the version line.
    SetWindowLang(form_);
    auto* version = form_.item<QLabel>(kVersionId);
    version->setText(qtext(g_Setting.GetLangString("IDS_VERSION") + " " + g_Setting.sVersion));
    // The version is drawn straight over the banner.
    version->setAttribute(Qt::WA_TranslucentBackground);
    version->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    connect(form_.item<QPushButton>(kOkId), &QPushButton::clicked, this, &QDialog::accept);
    form_.item<QPushButton>(kOkId)->setDefault(true);
}

// The banner: a gradient with the program's name, at the dialog's top left at its own size.
void CAboutDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect banner(0, 0, width(), 128);
    QLinearGradient g(banner.topLeft(), banner.bottomRight());
    g.setColorAt(0, QColor(0x2F, 0x6D, 0xB5));
    g.setColorAt(1, QColor(0x17, 0x3A, 0x63));
    p.fillRect(banner, g);
    QFont f = font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 24, width() - 48, 48), Qt::AlignLeft | Qt::AlignVCenter,
               qtext(g_Setting.sTitle));
}

}  // namespace cw
