/*
 * Lets the user pick a paper size and an orientation, starting from a given layout. The combo box
 * lists sizes_ in order, so a row in it is also an index into the vector; IndexOf() and Chosen()
 * both rely on that. Chosen() builds its result from the controls when called, so it is read after
 * the dialog is accepted.
 */
#include "framework/printing/page_layout_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kmf {

PageLayoutDialog::PageLayoutDialog(QWidget* parent, const QPageLayout& layout, std::vector<QPageSize> sizes)
    : QDialog(parent), layout_(layout), sizes_(std::move(sizes))
{
    setWindowTitle(tr("Page Setup"));
    sizeBox_ = new QComboBox(this);
    for (const QPageSize& size : sizes_)
        sizeBox_->addItem(size.name());
    // A size that matches nothing offered gives -1, which leaves the box with no current row.
    sizeBox_->setCurrentIndex(IndexOf(layout.pageSize()));
    // Radio buttons with the same parent exclude each other, so checking one clears the other and
    // Chosen() need ask only landscape_.
    portrait_ = new QRadioButton(tr("&Portrait"), this);
    landscape_ = new QRadioButton(tr("&Landscape"), this);
    (layout.orientation() == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);

    auto* orientation = new QHBoxLayout;
    orientation->addWidget(portrait_);
    orientation->addWidget(landscape_);
    auto* form = new QFormLayout;
    form->addRow(tr("Paper &size:"), sizeBox_);
    form->addRow(tr("Orientation:"), orientation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(buttons);
}

// The size itself, else the first of the same sheet: the list names each
// sheet by its common name before any variant of it.
int PageLayoutDialog::IndexOf(const QPageSize& size) const
{
    // Equal ids come first; equivalence, which compares dimensions and ignores the name, is only
    // the fallback.
    const auto same = [&size](const QPageSize& offered) { return offered.id() == size.id(); };
    const auto equivalent = [&size](const QPageSize& offered) { return offered.isEquivalentTo(size); };
    auto it = std::find_if(sizes_.begin(), sizes_.end(), same);
    if (it == sizes_.end())
        it = std::find_if(sizes_.begin(), sizes_.end(), equivalent);
    return it == sizes_.end() ? -1 : static_cast<int>(it - sizes_.begin());
}

QPageLayout PageLayoutDialog::Chosen() const
{
    // Starting from the given layout carries over the margins, which the dialog does not offer.
    // With no row selected its page size stays too.
    QPageLayout chosen = layout_;
    const int index = sizeBox_->currentIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < sizes_.size())
        chosen.setPageSize(sizes_[static_cast<std::size_t>(index)]);
    chosen.setOrientation(landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return chosen;
}

}  // namespace kmf
