/*
 * Serves as the base of the 5-tone list pages. The constructor wraps the page's control factory so
 * that the grid id becomes a CGridCtrl, builds a ListPage over a FiveToneSelectorBinding that
 * calls ShowCurrent when the selection changes, and binds one form row per field. OnUpdate fills
 * the fixed and link lists before loading the grid. ShowCurrent either clears and disables the
 * panel when no entry is current, or runs the repairs, shows the table fields and then the page's
 * own part. store writes one field, shows the entry again and refreshes a page if the field names
 * one.
 */
#include "pages/signalling/five_tone_list_view.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>

#include "image/dmr_doc.h"
#include "pages/common/list_page_doc.h"
#include "settings/lang_list.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/edit_line.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"
#include "widgets/qt_text.h"

namespace cw {

// The grid of a 5-tone list: a selector of generated names; Add and Delete are the list's one
// Add and Delete, which also run the reference repairs of a delete.
class FiveToneSelectorBinding : public DocListBinding {
  public:
    FiveToneSelectorBinding(FiveToneListView& view, ListId list, PageContext& ctx)
        : DocListBinding(list, ctx), view_(view) {}

    // Ignores the index it is given; ShowCurrent reads the current entry from the list again.
    void showCurrent(int) override { view_.ShowCurrent(); }

  private:
    FiveToneListView& view_;
};

FiveToneListView::FiveToneListView(const DialogTemplate& tmpl, const ControlFactory& factory,
                                   FiveToneListShape shape, std::vector<FiveToneField> fields,
                                   PageContext& ctx)
    : CPageView(ctx, tmpl,
                [factory, grid = shape.grid](const ControlSpec& c, QWidget* host) -> QWidget* {
                    // The grid id is handled first, so the page's factory never sees it. An empty
                    // factory, as the telegram page passes, yields null for every id.
                    if (c.id == grid) return new CGridCtrl(host);
                    return factory ? factory(c, host) : nullptr;
                }),
      shape_(std::move(shape)),
      fields_(std::move(fields)) {
    // The binding must exist before the ListPage, which is given a reference to it.
    binding_ = std::make_unique<FiveToneSelectorBinding>(*this, shape_.list, ctx);
    const ListPageSpec spec{
        .headerSection = shape_.headerSection,
        .columns = {{.width = 40, .align = Qt::AlignCenter},
                    {.width = 110,
                     .text =
                         [key = shape_.nameKey](int i) {
                             // Row 0 reads "<name text> 1", the same text ShowCurrent puts in the
                             // caption.
                             return g_Setting.GetLangString(key) + " " + std::to_string(i + 1);
                         }}},
        .refreshOnAddDelete = shape_.refreshOnAddDelete,
    };
    list_ = new ListPage(this, spec, *binding_);
    list_->attach(form_.item<CGridCtrl>(shape_.grid), form_.item<QAbstractButton>(shape_.add),
                  form_.item<QAbstractButton>(shape_.del));
    list_->setRefreshPage(pageRefresh());
    list_->setBackgroundFocus(form_.item(shape_.frame));
    form_.item(shape_.frame)->setFocusPolicy(Qt::ClickFocus);

    // The rows carry only the control and its coding; the pick and bit rules stay in fields_,
    // where store looks them up.
    for (const FiveToneField& f : fields_)
        rows_.push_back({.control = f.control, .coding = f.coding});
    binder_.connect(form_, rows_);
}

FiveToneListView::~FiveToneListView() = default;

std::uint8_t* FiveToneListView::record() const {
    return doc().listRecord(shape_.list, current());
}

int FiveToneListView::current() const {
    return list_->current();
}

void FiveToneListView::OnUpdate() {
    CPageView::OnUpdate();
    {
        // The list fills run under Filling, and the scope closes before LoadList, whose show opens
        // its own scope.
        form::Binder<FiveToneListView>::Filling filling(binder_);
        fillLists();
        fillLinkLists();
    }
    LoadList();
}

// Refilling a combo clears its selection, so ShowCurrent must follow to select the stored values
// again.
void FiveToneListView::reloadLinkLists() {
    {
        form::Binder<FiveToneListView>::Filling filling(binder_);
        fillLinkLists();
    }
    ShowCurrent();
}

void FiveToneListView::LoadList() {
    list_->LoadList();
}

void FiveToneListView::ShowCurrent() {
    form::Binder<FiveToneListView>::Filling filling(binder_);
    const int i = current();
    // Every field is enabled only while an entry is current; showOwn may disable some again
    // afterwards.
    for (const FiveToneField& f : fields_) setEnabled(f.control, i >= 0);
    if (i < 0) {
        setCaptionText(shape_.caption, "");
        for (const FiveToneField& f : fields_) {
            if (f.coding == form::Coding::Text)
                binder_.show(f.control, std::string_view());
            else
                binder_.show(f.control, f.coding == form::Coding::Index ? -1 : 0);
        }
        return;
    }
    // The repairs run before the record is read, so the shown values are the repaired ones.
    showRepairs();
    setCaptionText(shape_.caption,
                   g_Setting.GetLangString(shape_.nameKey) + " " + std::to_string(i + 1));
    std::uint8_t* rec = record();
    for (const FiveToneField& f : fields_) {
        // Own fields are skipped here; the page shows them in showOwn.
        if (f.own) continue;
        if (f.coding == form::Coding::Check)
            binder_.show(f.control, showBit(rec, f.bit) ? 1 : 0);
        else
            binder_.show(f.control, showPick(rec, f.pick));
    }
    showOwn(i);
}

void FiveToneListView::store(int control, const form::Value& value) {
    if (current() < 0) return;
    const FiveToneField* field = nullptr;
    // The loop keeps the last field with a matching control. A control that is not in the table is
    // ignored.
    for (const FiveToneField& f : fields_)
        if (f.control == control) field = &f;
    if (!field) return;
    if (field->own)
        storeOwn(control, value);
    else if (field->coding == form::Coding::Check)
        storeBit(record(), field->bit, value.number != 0);
    else
        storePick(record(), field->pick, value.number);
    // Showing the entry again puts repaired values, new enables or a refused text back on screen.
    ShowCurrent();
    if (field->refresh) ctx().refreshPage(*field->refresh);
}

QComboBox* FiveToneListView::combo(int id) const {
    return form_.item<QComboBox>(id);
}

// A missing combo is skipped. Otherwise the box is cleared, so its old items and selection go.
void FiveToneListView::fill(int id, const std::vector<std::string>& items) const {
    QComboBox* box = combo(id);
    if (!box) return;
    box->clear();
    for (const std::string& s : items) box->addItem(qtext(s));
}

// With count 2 and none set, the list is the IDS_NONE text, "<text> 1" and "<text> 2". With count
// 0 it is only the none text, or empty.
std::vector<std::string> FiveToneListView::numbered(const char* key, int count, bool none) {
    std::vector<std::string> out;
    if (none) out.push_back(g_Setting.GetLangString("IDS_NONE"));
    const std::string text = g_Setting.GetLangString(key);
    for (int n = 1; n <= count; ++n) out.push_back(text + " " + std::to_string(n));
    return out;
}

std::vector<std::string> FiveToneListView::langList(const char* section, int max) {
    return langItemsUntilEmpty(section, max);
}

// steps(10, 10, 255, true) gives the IDS_Close text followed by 10, 20, up to 2550, 256 items in
// all.
std::vector<std::string> FiveToneListView::steps(int first, int step, int count, bool close) {
    std::vector<std::string> out;
    if (close) out.push_back(g_Setting.GetLangString("IDS_Close"));
    for (int n = 0; n < count; ++n) out.push_back(std::to_string(first + step * n));
    return out;
}

void FiveToneListView::setEnabled(int id, bool on) const {
    if (QWidget* w = form_.item(id)) w->setEnabled(on);
}

void FiveToneListView::setCaptionText(int id, const std::string& gbk) const {
    if (QWidget* w = form_.item(id)) setControlCaption(w, qtext(gbk));
}

}  // namespace cw
