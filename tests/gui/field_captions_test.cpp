// One name for each field: the first window, the transformer window and the judge's window label
// the design's fields with the captions of the one field table, which the refusals and the sheets
// use too.
#include "tests/gui/ui_fixture.h"

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/UnitTransformerJudge.h"
#include "forms/transformer_judge_factory.h"
#include "present/design_fields.h"
#include "present/judge_fields.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <memory>

namespace {

using FieldCaptions = uitest::StartupWindowsFixture;

// The texts of the labels that caption `edit`, top to bottom, joined by "\n".
QString captionOf(const QLineEdit *edit)
{
    QList<QLabel *> labels;
    for (QLabel *label : edit->parentWidget()->findChildren<QLabel *>())
        if (label->buddy() == edit)
            labels.append(label);
    std::sort(labels.begin(), labels.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    QStringList lines;
    for (const QLabel *label : labels)
        lines << label->text();
    return lines.join(QLatin1Char('\n'));
}

TEST_F(FieldCaptions, TheDesignWindowsLabelTheirFieldsFromTheTable)
{
    for (const present::DesignField &field : present::designFields()) {
        SCOPED_TRACE(std::string(field.name));
        const QLineEdit *edit =
            field.window == present::DesignWindow::First ? form1->field(field.edit) : form2->field(field.edit);
        EXPECT_EQ(captionOf(edit),
                  QString::fromUtf8(field.caption.data(), static_cast<qsizetype>(field.caption.size())));
        EXPECT_EQ(edit->text(),
                  QString::fromUtf8(field.defaultText.data(), static_cast<qsizetype>(field.defaultText.size())));
    }
}

TEST_F(FieldCaptions, TheJudgeNamesTheStageAndTheCoreAsTheDesignWindowsDo)
{
    std::unique_ptr<TFormTransformerJudge> judge(static_cast<TFormTransformerJudge *>(createTransformerJudge()));
    for (const judge::FieldInfo &info : judge::fieldInfos()) {
        if (info.field == judge::Field::Interfaces)
            continue; // a list stands for it
        if (judge->field(info.field)->isHidden()) {
            // Not laid out yet: no label captions it.
            EXPECT_TRUE(captionOf(judge->field(info.field)).isEmpty()) << info.name;
            continue;
        }
        SCOPED_TRACE(std::string(info.name));
        const QString caption = captionOf(judge->field(info.field));
        EXPECT_EQ(caption, QString::fromStdString(present::judgeFieldLabel(info.field)));
        if (const present::DesignField *design = present::designField(info.name)) {
            EXPECT_EQ(caption,
                      QString::fromUtf8(design->caption.data(), static_cast<qsizetype>(design->caption.size())));
        }
    }
}

} // namespace
