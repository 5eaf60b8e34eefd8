"""The balance report's picture: level on x; the game seconds of each run above, the tank's health
left below; every run a mark (won, failed, unfinished, or a run that failed to run), the median of
each skill a bar; chapters and boss levels shaded. Drawn as plain SVG text, no library needed."""

import math
from xml.sax.saxutils import escape

# Levels per chapter on the picture (levels 0-9, 10-19, 20-29, ...).
CHAPTER_LENGTH = 10

WIDTH = 1000
LEFT, RIGHT = 70, 20
PLOT_WIDTH = WIDTH - LEFT - RIGHT
SECONDS_PANEL = (88, 240)  # top, height
HEALTH_PANEL = (368, 180)
LABELS_TOP = HEALTH_PANEL[0] + HEALTH_PANEL[1] + 18
HEIGHT = LABELS_TOP + 50

COLOURS = {"1": "#1f5fbf", "0.2": "#d9641e"}
SKILL_NAMES = {"1": "strong (skill 1)", "0.2": "weak (skill 0.2)"}
CHAPTER_FILLS = ("#f1f3f5", "#ffffff")
BOSS_FILL = "#fbe3df"
ERROR_COLOUR = "#888888"


def draw(report):
    levels = [entry["level"] for entry in report["levels"]]
    skills = report["settings"]["skills"]
    seeds = report["settings"]["seeds"]
    runs = [r for r in report["runs"] if r["level"] in levels]
    axis = LevelAxis(min(levels), max(levels))
    seconds_top = nice_ceiling(max([r["seconds"] for r in runs if r["result"] != "error"] + [1.0]))
    panels = [
        Panel("game seconds", "seconds", "medianSeconds", *SECONDS_PANEL, seconds_top, tick_step(seconds_top)),
        Panel("health left", "healthLeft", "medianHealthLeft", *HEALTH_PANEL, 1.0, 0.25),
    ]
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
           f'viewBox="0 0 {WIDTH} {HEIGHT}" font-family="sans-serif" font-size="11">',
           f'<rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>']
    out += title(report["settings"])
    out += legend(skills)
    for panel in panels:
        out += panel.background(axis, report["levels"])
        for run in runs:
            out += panel.mark(axis, run, skills.index(run["skill"]), seeds.index(run["seed"]), len(seeds))
        for entry in report["levels"]:
            for index, skill in enumerate(skills):
                out += panel.median(axis, entry["level"], index, skill, entry["skills"][skill])
    out += level_labels(axis, report["levels"], skills)
    out.append("</svg>")
    return "\n".join(out) + "\n"


class LevelAxis:
    """Where a level's column stands: every level from the lowest to the highest gets one."""

    def __init__(self, low, high):
        self.low = low
        self.slot = PLOT_WIDTH / (high - low + 1)

    def centre(self, level):
        return LEFT + (level - self.low + 0.5) * self.slot

    def edge(self, level):
        return LEFT + (level - self.low) * self.slot

    def run_x(self, level, skill_index, seed_index, seed_count):
        """The strong player's runs left of the centre, the weak one's right, the seeds spread out."""
        spread = (seed_index / (seed_count - 1) - 0.5) * 0.2 * self.slot if seed_count > 1 else 0.0
        return self.centre(level) + (skill_index - 0.5) * 0.4 * self.slot + spread


class Panel:
    def __init__(self, name, member, median_member, top, height, y_max, step):
        self.name, self.member, self.median_member = name, member, median_member
        self.top, self.height, self.y_max, self.step = top, height, y_max, step

    def y(self, value):
        return self.top + self.height * (1.0 - min(max(value / self.y_max, 0.0), 1.0))

    def background(self, axis, entries):
        out = []
        bottom = self.top + self.height
        levels = [e["level"] for e in entries]
        first, last = min(levels), max(levels)
        for chapter in range(first // CHAPTER_LENGTH, last // CHAPTER_LENGTH + 1):
            start = max(first, chapter * CHAPTER_LENGTH)
            end = min(last, (chapter + 1) * CHAPTER_LENGTH - 1)
            x0, x1 = axis.edge(start), axis.edge(end + 1)
            out.append(rect(x0, self.top, x1 - x0, self.height, CHAPTER_FILLS[chapter % 2]))
            if self.top == SECONDS_PANEL[0]:
                out.append(text((x0 + x1) / 2, self.top - 6, f"chapter {chapter + 1} (levels "
                                f"{chapter * CHAPTER_LENGTH}–{(chapter + 1) * CHAPTER_LENGTH - 1})",
                                anchor="middle", fill="#666666"))
        for entry in entries:
            if entry["boss"]:
                out.append(rect(axis.edge(entry["level"]), self.top, axis.slot, self.height, BOSS_FILL))
        value = 0.0
        while value <= self.y_max + 1e-9:
            y = self.y(value)
            out.append(f'<line x1="{LEFT}" y1="{y:.1f}" x2="{LEFT + PLOT_WIDTH}" y2="{y:.1f}" stroke="#dddddd"/>')
            out.append(text(LEFT - 6, y + 4, f"{value:g}", anchor="end"))
            value += self.step
        out.append(f'<rect x="{LEFT}" y="{self.top}" width="{PLOT_WIDTH}" height="{self.height}" '
                   f'fill="none" stroke="#999999"/>')
        out.append(f'<text transform="translate({LEFT - 48},{self.top + self.height / 2:.1f}) rotate(-90)" '
                   f'text-anchor="middle">{escape(self.name)}</text>')
        out.append(f'<line x1="{LEFT}" y1="{bottom}" x2="{LEFT + PLOT_WIDTH}" y2="{bottom}" stroke="#999999"/>')
        return out

    def mark(self, axis, run, skill_index, seed_index, seed_count):
        x = axis.run_x(run["level"], skill_index, seed_index, seed_count)
        if run["result"] == "error" or run.get(self.member) is None:
            return [marker("error", x, self.top + self.height - 5, ERROR_COLOUR)]
        return [marker(run["result"], x, self.y(run[self.member]), COLOURS.get(run["skill"], "#333333"))]

    def median(self, axis, level, skill_index, skill, figures):
        value = figures.get(self.median_member)
        if value is None:
            return []
        x = axis.run_x(level, skill_index, 0, 1)
        y = self.y(value)
        half = 0.16 * axis.slot
        return [f'<line x1="{x - half:.1f}" y1="{y:.1f}" x2="{x + half:.1f}" y2="{y:.1f}" '
                f'stroke="{COLOURS.get(skill, "#333333")}" stroke-width="2.5" opacity="0.6"/>']


def marker(result, x, y, colour):
    if result == "won":
        return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3.5" fill="{colour}"/>'
    if result == "failed":
        d = 3.5
        return (f'<path d="M{x - d:.1f},{y - d:.1f}L{x + d:.1f},{y + d:.1f}M{x - d:.1f},{y + d:.1f}'
                f'L{x + d:.1f},{y - d:.1f}" stroke="{colour}" stroke-width="2"/>')
    if result == "unfinished":
        return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3.5" fill="white" stroke="{colour}" stroke-width="1.5"/>'
    return (f'<path d="M{x:.1f},{y - 4:.1f}L{x + 4:.1f},{y + 3:.1f}L{x - 4:.1f},{y + 3:.1f}Z" '
            f'fill="{colour}"/>')


def title(settings):
    levels = settings["levels"]
    span = f"levels {levels[0]}–{levels[-1]}" if len(levels) > 1 else f"level {levels[0]}"
    line = (f"Iron Course balance: {span}, {len(settings['seeds'])} seeds per level and skill, "
            f"at most {settings['seconds']:g} game seconds a run")
    return [text(LEFT, 24, line, size=15, weight="bold")]


def legend(skills):
    out = []
    x = LEFT
    y = 52
    for skill in skills:
        out.append(rect(x, y - 9, 12, 12, COLOURS.get(skill, "#333333")))
        out.append(text(x + 17, y + 1, SKILL_NAMES.get(skill, f"skill {skill}")))
        x += 130
    for result, name in (("won", "won"), ("failed", "failed"), ("unfinished", "unfinished")):
        out.append(marker(result, x + 5, y - 3, "#444444"))
        out.append(text(x + 14, y + 1, name))
        x += 85
    out.append(marker("error", x + 5, y - 3, ERROR_COLOUR))
    out.append(text(x + 14, y + 1, "did not run"))
    x += 95
    out.append(f'<line x1="{x}" y1="{y - 3}" x2="{x + 14}" y2="{y - 3}" stroke="#444444" stroke-width="2.5" '
               f'opacity="0.6"/>')
    out.append(text(x + 19, y + 1, "median"))
    x += 70
    out.append(rect(x, y - 9, 12, 12, BOSS_FILL, stroke="#cccccc"))
    out.append(text(x + 17, y + 1, "boss level"))
    return out


def level_labels(axis, entries, skills):
    """The level numbers, and under each the wins of each skill out of its runs that played."""
    out = [text(LEFT - 6, LABELS_TOP, "level", anchor="end"),
           text(LEFT - 6, LABELS_TOP + 14, "won", anchor="end")]
    for entry in entries:
        x = axis.centre(entry["level"])
        out.append(text(x, LABELS_TOP, str(entry["level"]), anchor="middle"))
        for row, skill in enumerate(skills):
            figures = entry["skills"][skill]
            played = figures["runs"] - figures["errors"]
            out.append(text(x, LABELS_TOP + 14 + 12 * row, f"{figures['won']}/{played}", anchor="middle",
                            size=9, fill=COLOURS.get(skill, "#333333")))
    return out


def rect(x, y, width, height, fill, stroke=None):
    outline = f' stroke="{stroke}"' if stroke else ""
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{width:.1f}" height="{height:.1f}" fill="{fill}"{outline}/>'


def text(x, y, content, anchor="start", size=None, weight=None, fill=None):
    extra = f' text-anchor="{anchor}"'
    if size:
        extra += f' font-size="{size}"'
    if weight:
        extra += f' font-weight="{weight}"'
    if fill:
        extra += f' fill="{fill}"'
    return f'<text x="{x:.1f}" y="{y:.1f}"{extra}>{escape(content)}</text>'


def nice_ceiling(value):
    """The smallest of 1, 2, 2.5, 5 times a power of ten that is at least `value`."""
    power = 10 ** math.floor(math.log10(value))
    for factor in (1, 2, 2.5, 5, 10):
        if factor * power >= value:
            return factor * power
    return 10 * power


def tick_step(top):
    """A grid of four or five lines up to `top` (a nice ceiling)."""
    for parts in (5, 4):
        step = top / parts
        if step == round(step, 1):
            return step
    return top / 4
