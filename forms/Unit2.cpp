#include "forms/Unit2.h"

#include "app/fonts.h"

#include <QLabel>
#include <QLineEdit>

TForm2::TForm2() : TFormBase(QStringLiteral("Дані про трансформатор"), QSize(643, 347), TitleButtons::CloseMinimize)
{
    setObjectName(QStringLiteral("Form2"));

    m_label1 = new QLabel(
        QStringLiteral("Вам необхідний вихідний трансформатор з поперечним перерізом  не менше, см.кв.:"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->move(16, 16);
    m_label2 = new QLabel(QStringLiteral("Label2"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->move(540, 16);

    m_label4 = new QLabel(QStringLiteral("P вихідна (реальна), Вт:"), this);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->move(16, 48);
    m_label3 = new QLabel(QStringLiteral("Label3"), this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->move(200, 48);

    m_edit6 = new QLineEdit(QStringLiteral("85"), this);
    m_edit6->setObjectName(QStringLiteral("Edit6"));
    m_edit6->setGeometry(16, 120, 80, 21);

    m_label12 = new QLabel(QString(), this);
    m_label12->setObjectName(QStringLiteral("Label12"));
    m_label12->setFont(app::designFont(QStringLiteral("MS Sans Serif"), 20));
    m_label12->setStyleSheet(QStringLiteral("color: red"));
    m_label12->setGeometry(150, 300, 300, 26);
}
