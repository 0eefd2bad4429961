#!/usr/bin/python3
"""Renders screen-capture-like JPEGs of known text for Snipz's recognition tests and benchmark.

Each capture is text in one of the kinds below at a pixel size, regular or bold, dark on
light or light on dark, one line or several, with a margin like a user's drag around it,
saved as a quality-80 JPEG (what Snipz saves). Fonts come from Debian packages
(fonts-noto-cjk, fonts-wqy-microhei, fonts-dejavu-core); the texts are our own.

  render_captures.py corpus OUT_DIR        the benchmark corpus, listed in OUT_DIR/corpus.tsv
  render_captures.py case NAME OUT.jpg     one capture (KIND/SIZE/WEIGHT/POLARITY/LAYOUT as in the
                                           corpus, or "blank"); prints its text

corpus.tsv columns: file, kind, digit, size, weight, polarity, lines, text (lines joined by
"\\n"); the text is what a perfect recogniser would give, lines in order.
"""
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

NOTO_SANS = {"regular": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
             "bold": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"}
NOTO_INDEX = {"jpn": 0, "sim": 2, "tra": 3}
WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
DEJAVU = {"regular": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}

SENTENCES = {
    "sim": ["名片印刷五百张起订", "铜版纸双面彩色印刷", "请在下单前确认尺寸", "覆哑膜后颜色略深",
            "今天下午三点前付款当天发货", "宣传单页可选三种纸张", "不干胶贴纸需要模切",
            "订单提交后不能修改内容", "客户编号和订单号请写清楚", "请把设计文件转成曲线",
            "样品寄到后请及时签收", "印刷数量越多单价越低"],
    "tra": ["名片印刷五百張起訂", "銅版紙雙面彩色印刷", "請在下單前確認尺寸", "覆啞膜後顏色略深",
            "今天下午三點前付款當天發貨", "宣傳單頁可選三種紙張", "不乾膠貼紙需要模切",
            "訂單提交後不能修改內容", "客戶編號和訂單號請寫清楚", "請把設計文件轉成曲線",
            "樣品寄到後請及時簽收", "印刷數量越多單價越低"],
    "eng": ["Business cards from 500 pieces", "Coated paper printed on both sides",
            "Please check the size before you order", "Matte lamination darkens the colours",
            "Paid before three, shipped the same day", "Flyers come on three kinds of paper",
            "Stickers need a die cut", "An order cannot be changed once sent",
            "Write the customer code and order number", "Convert all text to curves first",
            "Sign for the samples when they arrive", "The more you print, the lower the price"],
    "jpn": ["名刺は五百枚から注文できます", "コート紙に両面カラー印刷", "ご注文の前にサイズをご確認ください",
            "マット加工で色が少し濃くなります", "午後三時までのお支払いで当日発送",
            "チラシは三種類の用紙から選べます", "シールには型抜きが必要です", "送信した注文は変更できません",
            "お客様番号と注文番号を書いてください", "文字はアウトライン化してください",
            "サンプルが届いたら受け取ってください", "部数が多いほど単価が安くなります"],
    "mixed": ["铜版纸 300g 双面 A4", "名片 90x54mm 覆哑膜", "请发 PDF 或 CDR 文件", "客户编号 VIP2024 已登记",
              "彩色 CMYK 四色印刷", "订单 Q1038 已提交", "海报 A2 尺寸 200g 铜版纸", "联系电话 0571 8866 6688",
              "文件用 CorelDRAW X5 打开", "出血 3mm 请留足", "单面 UV 局部上光", "不干胶 PVC 材质防水"],
    "prices": ["单价 0.38 元", "合计 ¥1,250.00", "500 张 ¥45.00", "数量 2000 单价 0.12", "运费 15 元 总价 368.50",
               "优惠后 ¥99.90", "1000张 85元", "2024-06-18 12:30", "订单号 20240618001", "折扣 8.5 折",
               "3.14 12.50 100.00", "税额 6% 共 ¥7.20"],
}
# The language digit the macros would start Snipz with for each kind.
DIGITS = {"sim": 1, "tra": 2, "eng": 3, "jpn": 4, "mixed": 1, "prices": 1}
SCRIPT = {"sim": "sim", "tra": "tra", "eng": "eng", "jpn": "jpn", "mixed": "sim", "prices": "sim"}
SIZES = [12, 14, 16, 20, 24, 32]
DARK_ON_LIGHT = [((0, 0, 0), (255, 255, 255)), ((34, 34, 34), (240, 240, 240)),
                 ((0, 0, 128), (255, 255, 255)), ((51, 51, 51), (255, 255, 225))]
LIGHT_ON_DARK = [((255, 255, 255), (0, 0, 0)), ((240, 240, 240), (45, 45, 48)),
                 ((255, 255, 255), (0, 84, 153)), ((255, 255, 0), (64, 64, 64))]


def font_for(kind, size, weight, rng):
    script = SCRIPT[kind]
    if script == "eng":
        return ImageFont.truetype(DEJAVU[weight], size)
    if weight == "regular" and script != "jpn" and rng.random() < 0.5:
        return ImageFont.truetype(WQY, size, index=0)
    return ImageFont.truetype(NOTO_SANS[weight], size, index=NOTO_INDEX[script])


def render(lines, font, size, colours, margins, path):
    """Draws the lines, crops to their ink plus the margins (left, top, right, bottom in px)."""
    fg, bg = colours
    line_height = round(size * 1.6)
    widths = [font.getlength(line) for line in lines]
    canvas = Image.new("RGB", (int(max(widths)) + 4 * size, line_height * (len(lines) + 2)), bg)
    draw = ImageDraw.Draw(canvas)
    boxes = []
    for i, line in enumerate(lines):
        at = (2 * size, line_height * (i + 1))
        draw.text(at, line, font=font, fill=fg, anchor="ls")
        boxes.append(draw.textbbox(at, line, font=font, anchor="ls"))
    left = min(b[0] for b in boxes) - margins[0]
    top = min(b[1] for b in boxes) - margins[1]
    right = max(b[2] for b in boxes) + margins[2]
    bottom = max(b[3] for b in boxes) + margins[3]
    canvas.crop((left, top, right, bottom)).save(path, "JPEG", quality=80)


def drag_margins(size, tight, rng):
    """A user's drag: tight (a few pixels) or loose (up to an em and a half) around the text."""
    if tight:
        return [rng.randint(2, 4) for _ in range(4)]
    return [rng.randint(max(2, size // 4), size * 3 // 2), rng.randint(max(2, size // 5), size),
            rng.randint(max(2, size // 4), size * 3 // 2), rng.randint(max(2, size // 5), size)]


def corpus_capture(kind, size, weight, polarity, layout):
    """One capture of the corpus: lines, font, colours and margins, the same on every run."""
    rng = random.Random(f"{kind}/{size}/{weight}/{polarity}/{layout}")
    count = 1 if layout == "one" else rng.randint(2, 3)
    lines = rng.sample(SENTENCES[kind], count)
    font = font_for(kind, size, weight, rng)
    colours = rng.choice(DARK_ON_LIGHT if polarity == "dark" else LIGHT_ON_DARK)
    margins = drag_margins(size, layout == "one" and rng.random() < 0.5, rng)
    return lines, font, size, colours, margins


def corpus(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    rows = []
    n = 0
    for kind in SENTENCES:
        for size in SIZES:
            for weight in ("regular", "bold"):
                for polarity in ("dark", "light"):
                    for layout in ("one", "many"):
                        lines, font, size, colours, margins = corpus_capture(kind, size, weight, polarity, layout)
                        name = f"{n:04d}_{kind}_{size}_{weight}_{polarity}_{layout}.jpg"
                        render(lines, font, size, colours, margins, os.path.join(out_dir, name))
                        rows.append([name, kind, str(DIGITS[kind]), str(size), weight, polarity, str(len(lines)),
                                     "\\n".join(lines)])
                        n += 1
    with open(os.path.join(out_dir, "corpus.tsv"), "w", encoding="utf-8") as f:
        f.write("file\tkind\tdigit\tsize\tweight\tpolarity\tlines\ttext\n")
        for row in rows:
            f.write("\t".join(row) + "\n")


def case(name):
    """A capture of the corpus named KIND/SIZE/WEIGHT/POLARITY/LAYOUT, or "blank": no text at all."""
    if name == "blank":
        return [" "], ImageFont.truetype(DEJAVU["regular"], 16), 16, ((0, 0, 0), (255, 255, 255)), [200, 40, 200, 40]
    kind, size, weight, polarity, layout = name.split("/")
    return corpus_capture(kind, int(size), weight, polarity, layout)


def main(argv):
    if len(argv) == 3 and argv[1] == "corpus":
        corpus(argv[2])
        return 0
    if len(argv) == 4 and argv[1] == "case":
        lines, font, size, colours, margins = case(argv[2])
        render(lines, font, size, colours, margins, argv[3])
        print("\n".join(lines))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
