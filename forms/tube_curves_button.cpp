#include "forms/tube_curves_button.h"

#include "app/handler_guard.h"
#include "app/window_registry.h"
#include "forms/Unit1.h"
#include "forms/chart_windows.h"
#include "forms/design_keeper.h"
#include "forms/placed_controls.h"

#include <QLineEdit>
#include <QPushButton>

QPushButton *addTubeCurvesButton(TForm1 *form1, QWidget *tabAfter, const QRect &at)
{
    QPushButton *button =
        placedButton(QString::fromLatin1(kTubeCurvesButtonName), QStringLiteral("Характеристики лампи…"), form1, at);
    QWidget::setTabOrder(tabAfter, button);
    app::connectGuarded(button, &QPushButton::clicked, form1,
                        [button] { program::openChartWindow(program::kTubeCurvesWindow, button); });
    return button;
}

present::TubeOpening tubeOpening()
{
    present::TubeOpening opening;
    if (TForm1 *form1 = app::window<TForm1>()) {
        const auto text = [form1](int edit) { return form1->field(edit)->text().toStdString(); };
        opening.firstWindowTube = form1->tubeName().trimmed().toStdString();
        opening.ea = text(2);
        opening.uc1 = text(8);
        opening.m = text(7);
        opening.paMax = text(9);
        opening.ri = text(10);
        if (const std::optional<HandbookPressResult> &chosen = form1->chosenPoint()) {
            const HandbookPoint &p = chosen->point;
            opening.row = present::HandbookRowTexts{chosen->ea.value_or(std::string()),
                                                    p.ug2.value_or(std::string()),
                                                    chosen->fields.uc1,
                                                    chosen->fields.paMax,
                                                    chosen->fields.ri,
                                                    p.raa.value_or(std::string()),
                                                    p.pout.value_or(std::string()),
                                                    p.rk.value_or(std::string()),
                                                    p.connection.value_or(std::string())};
        }
    }
    if (const std::optional<design::TubeModelTexts> &kept = designKeeper()->tubeModelTexts())
        opening.kept = present::KeptTubeTexts{kept->name, kept->source, kept->connection, kept->raa, kept->ownSet};
    return opening;
}
