#pragma once

#include "calc/judge/judge.h"

#include <QChart>

#include <memory>

// The response of a judged transformer as a Qt Chart: the class-A curve and the class-B limit of
// the scheme as wound (with the interleave unknown, n = 1 and the most interleaved scheme that
// fits), the required band shaded and the −3 dB level marked.
namespace plots {

std::unique_ptr<QChart> judgeResponseChart(const judge::Judgement &j, char separator);

} // namespace plots
