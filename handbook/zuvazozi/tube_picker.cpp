#include "handbook/zuvazozi/tube_picker.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Only texts made at run time are used here (QString::fromUtf8, never QStringLiteral): the library
// is unloaded after every call, and no text may point into its memory by then.

namespace zuvazozi {

namespace {

constexpr int kDialogWidth = 560;
constexpr int kDialogHeight = 420;
constexpr int kNameColumnWidth = 130;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// Shows only the rows whose name holds the searched text, and keeps a visible row selected.
void applyFilter(QTreeWidget &list, const QString &search)
{
    QTreeWidgetItem *firstVisible = nullptr;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list.topLevelItem(i);
        const bool shown = item->text(0).contains(search.trimmed(), Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !firstVisible)
            firstVisible = item;
    }
    QTreeWidgetItem *current = list.currentItem();
    if (!current || current->isHidden())
        list.setCurrentItem(firstVisible);
    if (!firstVisible)
        list.clearSelection();
}

} // namespace

std::optional<size_t> findTube(const std::vector<Tube> &tubes, const QString &name)
{
    for (size_t i = 0; i < tubes.size(); ++i)
        if (text(tubes[i].name).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

std::optional<size_t> pickTube(const std::vector<Tube> &tubes, const QString &decimalSeparator)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(text("TubePicker"));
    dialog.setWindowTitle(text("Довідник ламп Zuvazozi"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.resize(kDialogWidth, kDialogHeight);

    auto *layout = new QVBoxLayout(&dialog);
    auto *searchLabel = new QLabel(text("&Пошук лампи:"), &dialog);
    auto *search = new QLineEdit(&dialog);
    search->setObjectName(text("Search"));
    search->setClearButtonEnabled(true);
    searchLabel->setBuddy(search);

    auto *list = new QTreeWidget(&dialog);
    list->setObjectName(text("TubeList"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels({text("Лампа"), text("Uc1, V"), text("Pa max, Вт"), text("Ri, Ом"), text("Ia norm, мА")});
    list->header()->resizeSection(0, kNameColumnWidth);
    for (const Tube &tube : tubes) {
        auto *item = new QTreeWidgetItem(list);
        item->setText(0, text(tube.name));
        item->setText(1, text(withDecimalSeparator(tube.uc1, decimalSeparator.toStdString())));
        item->setText(2, text(withDecimalSeparator(tube.paMax, decimalSeparator.toStdString())));
        item->setText(3, text(withDecimalSeparator(tube.ri, decimalSeparator.toStdString())));
        item->setText(4, text(withDecimalSeparator(tube.iaNorm, decimalSeparator.toStdString())));
        const QString where = text(tube.point) + text("\n") + text(tube.source);
        for (int column = 0; column < 5; ++column)
            item->setToolTip(column, where);
        for (int column = 1; column < 5; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(text("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("Скасувати"));

    layout->addWidget(searchLabel);
    layout->addWidget(search);
    layout->addWidget(list);
    layout->addWidget(buttons);

    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    auto updateOk = [list, ok] {
        QTreeWidgetItem *current = list->currentItem();
        ok->setEnabled(current && !current->isHidden());
    };
    QObject::connect(search, &QLineEdit::textChanged, list, [list, updateOk](const QString &searched) {
        applyFilter(*list, searched);
        updateOk();
    });
    QObject::connect(list, &QTreeWidget::currentItemChanged, ok, updateOk);
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    list->setCurrentItem(list->topLevelItem(0));
    updateOk();
    search->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QTreeWidgetItem *chosen = list->currentItem();
    if (!chosen || chosen->isHidden())
        return std::nullopt;
    return static_cast<size_t>(list->indexOfTopLevelItem(chosen));
}

} // namespace zuvazozi
