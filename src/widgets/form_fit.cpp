#include "widgets/form_fit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QVariant>
#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <utility>
#include <vector>

#include "widgets/form_builder.h"
#include "widgets/grid_ctrl.h"
#include "widgets/text_list_model.h"
#include "widgets/window_place.h"

namespace cw {

namespace {

constexpr const char* kStretchProperty = "cwStretch";
constexpr const char* kFitRectProperty = "cwFitRect";         // where the last fit put a control
constexpr const char* kPreferredProperty = "cwFitPreferred";  // the host's preferred size
constexpr const char* kFitSizeProperty = "cwFitSize";         // the size that shows the whole form
constexpr const char* kScrollerName = "cwFormScroller";
constexpr const char* kFitterName = "cwFormFitter";
constexpr int kGap = 2;    // kept between a grown control and its neighbour
constexpr int kInset = 6;  // kept between a grown control and the frame of its group box

bool isStretch(const QWidget* w) {
    return w->property(kStretchProperty).toBool();
}

QSize labelShortfall(const QLabel* l, QSize size) {
    if (!l->pixmap().isNull() || l->text().isEmpty()) return {};
    if (!l->wordWrap()) return l->sizeHint() - size;
    const QMargins m = l->contentsMargins();
    // A wrapped text is laid out twice to be measured: the same text in the same font, at the
    // same size and with the same margins (a page opened again), is measured once. Bounded:
    // cleared when it grows too large.
    static QHash<QString, QSize> measured;
    constexpr qsizetype kMaxLabels = 20000;
    QString key = l->font().key();
    key += QChar(0);
    key += l->text();
    for (int v :
         {size.width(), size.height(), m.left(), m.top(), m.right(), m.bottom(), l->margin(),
          l->indent(), static_cast<int>(l->alignment()), static_cast<int>(l->textFormat())}) {
        key += QChar(0);
        key += QString::number(v);
    }
    if (const auto it = measured.constFind(key); it != measured.cend()) return *it;
    const int inner =
        size.width() - m.left() - m.right() - 2 * l->margin() - std::max(l->indent(), 0);
    const QRect text = l->fontMetrics().boundingRect(QRect(0, 0, std::max(inner, 1), INT_MAX / 4),
                                                     Qt::TextWordWrap | l->alignment(), l->text());
    const QSize need{text.width() - inner, l->heightForWidth(size.width()) - size.height()};
    if (measured.size() >= kMaxLabels) measured.clear();
    measured.insert(key, need);
    return need;
}

QSize pushButtonShortfall(const QPushButton* b, QSize size) {
    if (b->text().isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = QRect(QPoint(), size);
    opt.text = b->text();
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    const QSize text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    return {text.width() - contents.width(), text.height() - contents.height()};
}

// The advance of each text already measured in a font (by the font's key): lists repeat their
// entries (the eight report-channel lists of the APRS page hold the same 1,027 names), and a
// page opened again measures nothing again. Bounded: cleared when it grows too large.
int textAdvance(const QFontMetrics& fm, const QString& fontKey, const QString& text) {
    static QHash<QString, QHash<QString, int>> byFont;
    constexpr qsizetype kMaxTexts = 100000;
    QHash<QString, int>& widths = byFont[fontKey];
    if (const auto it = widths.constFind(text); it != widths.cend()) return *it;
    if (widths.size() >= kMaxTexts) widths.clear();
    const int advance = fm.horizontalAdvance(text);
    widths.insert(text, advance);
    return advance;
}

// The advance of the widest of `texts`. The last few lists measured are kept with their
// results: drop-downs filled from one list share its texts (the same data), so it is measured
// once. A kept list holds its data, so data still shared is data unchanged.
int widestText(const QFontMetrics& fm, const QString& fontKey, const QStringList& texts) {
    struct Measured {
        QStringList texts;
        QString fontKey;
        int widest = 0;
    };
    static std::array<Measured, 8> kept;
    static std::size_t next = 0;
    for (const Measured& m : kept)
        if (m.texts.size() == texts.size() && m.texts.constData() == texts.constData() &&
            m.fontKey == fontKey)
            return m.widest;
    int widest = 0;
    for (const QString& t : texts) widest = std::max(widest, textAdvance(fm, fontKey, t));
    if (!texts.isEmpty()) {
        kept[next] = {texts, fontKey, widest};
        next = (next + 1) % kept.size();
    }
    return widest;
}

// A drop-down's widest entry, kept with the list until its entries or its font change.
class WidestEntry : public QObject {
  public:
    explicit WidestEntry(QComboBox* c) : QObject(c) { setObjectName(kName); }

    // The advance of the widest entry text, and whether any entry has an icon.
    std::pair<int, bool> get(const QComboBox* c) {
        const QString fontKey = c->font().key();
        if (c->model() != model_) watch(c->model());
        if (!valid_ || fontKey != fontKey_) {
            const QFontMetrics fm = c->fontMetrics();
            widest_ = 0;
            icons_ = false;
            const auto* list = dynamic_cast<const TextListModel*>(c->model());
            if (list && c->modelColumn() == 0 && !c->rootModelIndex().isValid() &&
                !list->hasOtherRoles()) {
                widest_ = widestText(fm, fontKey, list->texts());
                fontKey_ = fontKey;
                valid_ = true;
                return {widest_, icons_};
            }
            for (int i = 0; i < c->count(); ++i) {
                widest_ = std::max(widest_, textAdvance(fm, fontKey, c->itemText(i)));
                icons_ = icons_ || !c->itemIcon(i).isNull();
            }
            fontKey_ = fontKey;
            valid_ = true;
        }
        return {widest_, icons_};
    }

    static WidestEntry* of(const QComboBox* c) {
        auto* box = const_cast<QComboBox*>(c);
        // Found by its name: the class has no meta-object of its own to be cast by.
        if (auto* w = box->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
            return static_cast<WidestEntry*>(w);
        return new WidestEntry(box);
    }

  private:
    static constexpr const char* kName = "cwWidestEntry";

    void watch(QAbstractItemModel* model) {
        for (QMetaObject::Connection& c : connections_) QObject::disconnect(c);
        model_ = model;
        valid_ = false;
        if (!model) return;
        auto dirty = [this] { valid_ = false; };
        connections_ = {
            connect(model, &QAbstractItemModel::rowsInserted, this, dirty),
            connect(model, &QAbstractItemModel::rowsRemoved, this, dirty),
            connect(model, &QAbstractItemModel::rowsMoved, this, dirty),
            connect(model, &QAbstractItemModel::dataChanged, this, dirty),
            connect(model, &QAbstractItemModel::modelReset, this, dirty),
            connect(model, &QAbstractItemModel::layoutChanged, this, dirty),
        };
    }

    QPointer<QAbstractItemModel> model_;
    std::array<QMetaObject::Connection, 6> connections_;
    QString fontKey_;
    int widest_ = 0;
    bool icons_ = false;
    bool valid_ = false;
};

QSize comboShortfall(const QComboBox* c, QSize size) {
    auto [widest, icons] = WidestEntry::of(c)->get(c);
    if (widest == 0) return {};
    const QFontMetrics fm = c->fontMetrics();
    if (icons) widest += c->iconSize().width() + 4;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.rect = QRect(QPoint(), size);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    const QSize need =
        c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widest, fm.height()), c);
    return {need.width() - size.width(), 0};
}

QSize shortfallAt(const QWidget* w, QSize size);

// A grid lacks what its columns lack to show their texts, and what it lacks to show its
// columns whole.
QSize gridShortfall(const CGridCtrl* g, QSize size) {
    return {g->columnTextShortfall() + std::max(g->widthForColumns() - size.width(), 0), 0};
}

// The stretch control's lack that the form's minimum size makes room for: a stretch grid
// scrolls the columns it cannot show, so only what its columns lack for their texts counts
// (the rest goes into the form's preferred size).
QSize stretchShortfall(const QWidget* w, QSize size) {
    if (auto* g = qobject_cast<const CGridCtrl*>(w)) return {g->columnTextShortfall(), 0};
    return shortfallAt(w, size);
}

// Every grid of the form widens its columns to their texts before the form is measured.
void fitGridColumns(const Form& form) {
    for (const Form::Entry& e : form.entries())
        if (auto* g = qobject_cast<CGridCtrl*>(e.widget.data()); g && !e.spec->hidden)
            g->fitColumnsToTexts();
}

QSize shortfallAt(const QWidget* w, QSize size) {
    QSize need;
    if (auto* g = qobject_cast<const CGridCtrl*>(w))
        need = gridShortfall(g, size);
    else if (auto* l = qobject_cast<const QLabel*>(w))
        need = labelShortfall(l, size);
    else if (auto* b = qobject_cast<const QPushButton*>(w))
        need = pushButtonShortfall(b, size);
    else if (auto* a = qobject_cast<const QAbstractButton*>(w))
        need = a->text().isEmpty() ? QSize() : a->sizeHint() - size;
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        need =
            g->title().isEmpty() ? QSize() : QSize(g->minimumSizeHint().width() - size.width(), 0);
    else if (auto* c = qobject_cast<const QComboBox*>(w))
        need = comboShortfall(c, size);
    return need.expandedTo(QSize(0, 0));
}

// One control during a fit: its template rectangle and where it goes. Edges are exclusive.
struct Placed {
    QWidget* w;
    QRect base;
    int x, y, width, height;
    bool hidden;     // made hidden by the template: never shown, never needs room
    bool container;  // a group box: grows around what it frames
    bool stretch;    // takes the room the host has beyond the fitted size

    int right() const { return x + width; }
    int bottom() const { return y + height; }
};

bool contains(const QRect& outer, const QRect& inner) {
    return outer.contains(inner);
}

// Moves everything that starts at or after `cut` by `shift` along one axis, and widens the
// group boxes that reach across it. `horizontal` picks the axis.
void applyCut(std::vector<Placed>& items, std::size_t grown, int cut, int shift, bool horizontal) {
    for (std::size_t j = 0; j < items.size(); ++j) {
        if (j == grown) continue;
        Placed& p = items[j];
        int& start = horizontal ? p.x : p.y;
        int& extent = horizontal ? p.width : p.height;
        if (start >= cut)
            start += shift;
        else if (p.container && start + extent > cut)
            extent += shift;
    }
}

// Grows item i by `need` along one axis, using the free room before its neighbour (or its
// group box's frame) first and moving the rest of the form for what is left.
void grow(std::vector<Placed>& items, std::size_t i, int need, int formLimit, bool horizontal) {
    Placed& me = items[i];
    const int end = horizontal ? me.right() : me.bottom();
    int limit = std::max(formLimit, end);
    for (std::size_t j = 0; j < items.size(); ++j) {
        const Placed& p = items[j];
        if (j == i || p.hidden) continue;
        if (p.container && contains(p.base, me.base)) {
            limit = std::min(limit, (horizontal ? p.right() : p.bottom()) - kInset);
            continue;
        }
        const bool besides = horizontal ? (p.y < me.bottom() && me.y < p.bottom())
                                        : (p.x < me.right() && me.x < p.right());
        const int start = horizontal ? p.x : p.y;
        if (besides && start >= end) limit = std::min(limit, start - kGap);
    }
    const int room = std::max(limit - end, 0);
    (horizontal ? me.width : me.height) += need;
    if (need > room) applyCut(items, i, end, need - room, horizontal);
}

// Grows the stretch control s by `extra` along one axis. What lies beyond it moves along only
// within its band, the stretch control's extent across the axis or that of the group box that
// holds it, and with a group box that moves: the buttons under a list follow its edge, a panel
// beside the list moves as a whole, and the rows of a panel the list's edge passes stay
// together (the panel's frame grows with the list, as every group box across the edge does).
void stretch(std::vector<Placed>& items, std::size_t s, int extra, bool horizontal) {
    if (extra <= 0) return;
    const Placed& me = items[s];
    int bandStart = horizontal ? me.y : me.x;
    int bandEnd = horizontal ? me.bottom() : me.right();
    int holder = INT_MAX;  // the area of the innermost group box around the stretch control
    for (const Placed& p : items) {
        if (!p.container || &p == &me || !contains(p.base, me.base)) continue;
        if (p.base.width() * p.base.height() >= holder) continue;
        holder = p.base.width() * p.base.height();
        bandStart = horizontal ? p.y : p.x;
        bandEnd = horizontal ? p.bottom() : p.right();
    }
    const int cut = horizontal ? me.right() : me.bottom();
    auto start = [horizontal](const Placed& p) { return horizontal ? p.x : p.y; };
    std::vector<bool> moves(items.size(), false);
    for (std::size_t j = 0; j < items.size(); ++j) {
        const Placed& p = items[j];
        const int acrossStart = horizontal ? p.y : p.x;
        const int acrossEnd = horizontal ? p.bottom() : p.right();
        moves[j] = j != s && start(p) >= cut && acrossStart < bandEnd && bandStart < acrossEnd;
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (!moves[k] || !items[k].container) continue;
        for (std::size_t j = 0; j < items.size(); ++j)
            if (j != k && contains(items[k].base, items[j].base)) moves[j] = true;
    }
    (horizontal ? items[s].width : items[s].height) += extra;
    for (std::size_t j = 0; j < items.size(); ++j) {
        if (j == s) continue;
        Placed& p = items[j];
        if (moves[j])
            (horizontal ? p.x : p.y) += extra;
        else if (p.container && start(p) < cut &&
                 start(p) + (horizontal ? p.width : p.height) > cut)
            (horizontal ? p.width : p.height) += extra;
    }
}

// Set on a host once its form is fitted; cleared when its texts, font or style change.
constexpr const char* kFittedProperty = "cwFitted";

bool hasStretchControl(const Form& form) {
    for (const Form::Entry& e : form.entries())
        if (e.widget && isStretch(e.widget.data())) return true;
    return false;
}

// A grid's columns widen to the texts it shows, which can change while its page is hidden
// (a read from the radio): such a form is fitted again whenever it is shown.
bool hasGrid(const Form& form) {
    for (const Form::Entry& e : form.entries())
        if (qobject_cast<const CGridCtrl*>(e.widget.data()) && !e.spec->hidden) return true;
    return false;
}

// A window over another (a dialog) opens on its owner's screen and must fit there. A page
// is sized by its window; a program's main window, without an owner, places itself.
bool isOwnedWindow(const QWidget* host) {
    return host->isWindow() && host->parentWidget();
}

// The scroll area a dialog too big for its screen shows its form in, or null.
QScrollArea* scrollerOf(const QWidget* host) {
    return host->findChild<QScrollArea*>(kScrollerName, Qt::FindDirectChildrenOnly);
}

// Moves every child widget of `from` but `keep` (and any window) onto `to`, in their order and at
// their places; each one hidden before stays hidden, every other one shows with `to`.
void moveControls(QWidget* from, QWidget* to, const QWidget* keep) {
    for (QWidget* w : from->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == keep || w->isWindow()) continue;
        const bool hidden = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        w->setParent(to);
        if (!hidden) w->show();
    }
}

// Puts the form of `host` on a page that a scroll area over the whole host scrolls.
QScrollArea* scrollForm(QWidget* host) {
    auto* scroller = new QScrollArea(host);
    scroller->setObjectName(kScrollerName);
    scroller->setFrameShape(QFrame::NoFrame);
    // Tab visits the form's own controls only; the area scrolls the one reached into view.
    scroller->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget;
    moveControls(host, page, scroller);
    scroller->setWidget(page);
    scroller->show();
    // Its controls' changes reach the form's fitter on the page now.
    if (QObject* fitter = host->findChild<QObject*>(kFitterName, Qt::FindDirectChildrenOnly))
        page->installEventFilter(fitter);
    return scroller;
}

// Brings the form back onto its host and lets the scroll area go. It goes later: this may run
// while its page is handling an event.
void unscrollForm(QWidget* host, QScrollArea* scroller) {
    moveControls(scroller->widget(), host, nullptr);
    scroller->setObjectName(QString());
    scroller->hide();
    scroller->deleteLater();
}

// The room a scroll bar takes beside the page it scrolls.
int scrollBarRoom(const QScrollArea* s) {
    int room = std::max(s->verticalScrollBar()->sizeHint().width(),
                        s->horizontalScrollBar()->sizeHint().height());
    if (s->style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, s))
        room += std::max(
            s->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, s), 0);
    return room;
}

// Gives the host its size. A dialog of a fixed size stays fixed, at the size that shows its
// texts whole. Any other host's largest size never stays below its smallest: a window system
// asked for both may keep the largest and cut the bottom of the form.
void setHostSize(QWidget* host, const QSize& size) {
    if (host->minimumSize() == size) return;
    if (host->minimumSize() == host->maximumSize()) {
        host->setFixedSize(size);
    } else {
        host->setMaximumSize(host->maximumSize().expandedTo(size));
        host->setMinimumSize(size);
    }
    host->updateGeometry();
}

// Sizes the host for its fitted form. A dialog whose form does not fit `available` with its
// `frame` around it takes what the area holds and scrolls its form; one that fits shows the
// form itself.
void sizeHost(QWidget* host, const QSize& fitted, const QRect& available, const QMargins& frame) {
    QScrollArea* scroller = scrollerOf(host);
    // Moving the controls asks for the layout the fit has just done.
    auto dropLayoutRequests = [host](QScrollArea* s) {
        QCoreApplication::removePostedEvents(host, QEvent::LayoutRequest);
        QCoreApplication::removePostedEvents(s->widget(), QEvent::LayoutRequest);
    };
    if (!isOwnedWindow(host) || available.isEmpty() || FitsArea(fitted, available, frame)) {
        if (scroller) {
            unscrollForm(host, scroller);
            dropLayoutRequests(scroller);
        }
        setHostSize(host, fitted);
        return;
    }
    if (!scroller) {
        scroller = scrollForm(host);
        dropLayoutRequests(scroller);
    }
    if (scroller->widget()->size() != fitted) scroller->widget()->setFixedSize(fitted);
    setHostSize(host, ScrolledWindowSize(fitted, available, frame, scrollBarRoom(scroller)));
    scroller->setGeometry(host->rect());
}

// The available area of the screen a dialog opens on; none for other hosts.
QRect screenArea(const QWidget* host) {
    if (!isOwnedWindow(host)) return {};
    const QScreen* screen = host->screen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame around a dialog. The window system may not know it before the dialog is first
// shown: it is taken to be as large as its owner's, and at least the usual title bar and
// borders.
QMargins frameOf(const QWidget* host) {
    QMargins frame = kAssumedFrame;
    auto widen = [&frame](const QMargins& m) {
        frame = {std::max(frame.left(), m.left()), std::max(frame.top(), m.top()),
                 std::max(frame.right(), m.right()), std::max(frame.bottom(), m.bottom())};
    };
    widen(WindowFrame(host));
    if (host->parentWidget()) widen(WindowFrame(host->parentWidget()->window()));
    return frame;
}

class FormFitter : public QObject {
  public:
    FormFitter(const Form& form) : QObject(form.host()), form_(form) {
        setObjectName(kFitterName);
        form.host()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* host = form_.host();
        if (fitting_) return false;
        // The page of a scrolled form passes on what its controls ask for.
        if (watched != host && event->type() != QEvent::LayoutRequest) return false;
        switch (event->type()) {
            case QEvent::LayoutRequest:  // a caption or a list changed
            case QEvent::FontChange:
            case QEvent::StyleChange:
                host->setProperty(kFittedProperty, false);
                if (host->isVisible()) fit();
                break;
            case QEvent::Show:  // only when something may have changed since the last fit
                if (!host->property(kFittedProperty).toBool() || hasGrid(form_))
                    fit();
                else if (isOwnedWindow(host))  // a screen other than the last fit's
                    sizeForScreen();
                // A dialog that scrolls fills most of the screen: its title bar must stay on it.
                if (scrollerOf(host) && !event->spontaneous())
                    host->setGeometry(
                        PlaceWindow(host->size(), screenArea(host), frameOf(host)).geometry);
                break;
            case QEvent::Resize:  // the scroll area and the stretch control follow the host
                if (QScrollArea* scroller = scrollerOf(host)) scroller->setGeometry(host->rect());
                if (hasStretchControl(form_)) fit();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void fit() {
        fitting_ = true;
        fitForm(form_);
        fitting_ = false;
    }
    void sizeForScreen() {
        QWidget* host = form_.host();
        fitting_ = true;
        sizeHost(host, host->property(kFitSizeProperty).toSize(), screenArea(host), frameOf(host));
        fitting_ = false;
    }

    Form form_;
    bool fitting_ = false;
};

}  // namespace

QSize captionShortfall(const QWidget* w) {
    return w ? shortfallAt(w, w->size()) : QSize();
}

QSize preferredFormSize(const QWidget* host) {
    if (!host) return {};
    const QVariant v = host->property(kPreferredProperty);
    return v.isValid() ? v.toSize().expandedTo(host->minimumSize()) : host->minimumSize();
}

void setStretchControl(QWidget* w) {
    if (w) w->setProperty(kStretchProperty, true);
}

namespace {

// Lays the controls out again from the template; returns the size that shows them all, or an
// invalid size for a form without a host or a template.
QSize fitControls(const Form& form) {
    QWidget* host = form.host();
    const DialogTemplate* tmpl = form.dialogTemplate();
    if (!host || !tmpl) return {};

    fitGridColumns(form);
    std::vector<Placed> items;
    items.reserve(form.entries().size());
    int baseRight = 0;
    int baseBottom = 0;
    for (const Form::Entry& e : form.entries()) {
        if (!e.widget) continue;
        const QRect r = e.spec->geometry;
        items.push_back({e.widget.data(), r, r.x(), r.y(), r.width(), r.height(), e.spec->hidden,
                         qobject_cast<QGroupBox*>(e.widget.data()) != nullptr,
                         isStretch(e.widget.data())});
        if (!e.spec->hidden) {
            baseRight = std::max(baseRight, r.x() + r.width());
            baseBottom = std::max(baseBottom, r.y() + r.height());
        }
    }
    const int formWidth = std::max(tmpl->width, baseRight);
    const int formHeight = std::max(tmpl->height, baseBottom);

    // Widths first (a label's wrapped height depends on its width), left to right, then
    // heights, top to bottom, each measured at the size the control has by then.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (bool horizontal : {true, false}) {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return horizontal ? items[a].base.right() < items[b].base.right()
                              : items[a].base.bottom() < items[b].base.bottom();
        });
        for (std::size_t i : order) {
            if (items[i].hidden) continue;
            const QSize size(items[i].width, items[i].height);
            const QSize need = items[i].stretch ? stretchShortfall(items[i].w, size)
                                                : shortfallAt(items[i].w, size);
            const int n = horizontal ? need.width() : need.height();
            if (n > 0)
                grow(items, i, n, (horizontal ? formWidth : formHeight) - kInset, horizontal);
        }
    }

    int fittedWidth = tmpl->width;
    int fittedHeight = tmpl->height;
    for (const Placed& p : items) {
        fittedWidth =
            std::max(fittedWidth, tmpl->width + p.right() - (p.base.x() + p.base.width()));
        fittedHeight =
            std::max(fittedHeight, tmpl->height + p.bottom() - (p.base.y() + p.base.height()));
    }

    // The stretch control takes the room the host has beyond the fitted size; the form would
    // like as much more as the stretch control lacks to show everything.
    QSize preferred(fittedWidth, fittedHeight);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].stretch || items[i].hidden) continue;
        preferred += shortfallAt(items[i].w, QSize(items[i].width, items[i].height));
        break;
    }
    host->setProperty(kPreferredProperty, preferred);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].stretch) continue;
        stretch(items, i, host->width() - fittedWidth, true);
        stretch(items, i, host->height() - fittedHeight, false);
        break;
    }

    for (const Placed& p : items) {
        if (p.hidden) continue;  // a page may show these over a grid cell: they stay its own
        // A control its page has placed itself (a list that follows the window's edge) stays
        // where the page put it.
        const QVariant last = p.w->property(kFitRectProperty);
        if (p.w->geometry() != (last.isValid() ? last.toRect() : p.base)) continue;
        const QRect r(p.x, p.y, p.width, p.height);
        if (p.w->geometry() != r) p.w->setGeometry(r);
        p.w->setProperty(kFitRectProperty, p.w->geometry());
    }
    const QSize fitted(fittedWidth, fittedHeight);
    host->setProperty(kFitSizeProperty, fitted);
    return fitted;
}

}  // namespace

void fitForm(const Form& form) {
    QWidget* host = form.host();
    const QSize fitted = fitControls(form);
    if (!fitted.isValid()) return;
    sizeHost(host, fitted, screenArea(host), frameOf(host));
    host->setProperty(kFittedProperty, true);
}

void fitFormIn(const Form& form, const QRect& available, const QMargins& frame) {
    QWidget* host = form.host();
    const QSize fitted = fitControls(form);
    if (!fitted.isValid()) return;
    sizeHost(host, fitted, available, frame);
    host->setProperty(kFittedProperty, true);
}

void installFormFit(const Form& form) {
    if (form.host() && form.dialogTemplate()) new FormFitter(form);
}

}  // namespace cw
