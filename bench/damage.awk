# awk -v kind=KIND -v n=VERTICES -f bench/damage.awk golden.txt: the report
# damaged in one way, at its middle record (and, for the far ones, a quarter of
# the report after it), as the random-damage test damages golden files: a cost
# changed, a pair dropped, a hop replaced, a longer route, records swapped side
# by side or far apart, a record repeated after itself or before an earlier
# one, junk at a record boundary, a cost with a leading zero, a plus sign or
# 20 digits, a vertex with itself, a pair dropped with CR LF line ends or
# behind a byte-order mark, a wrong cost with a blank after it, a line over 1 KiB.
{ line[NR - 1] = $0 }
END {
  lines = NR; records = int(lines / 2); i = int(records / 2); j = i + int(records / 4)
  split("", out); o = 0
  if (kind == "far-swap" || kind == "adjacent-swap") {
    k = kind == "far-swap" ? j : i + 1
    t1 = line[2*i]; t2 = line[2*i+1]; line[2*i] = line[2*k]; line[2*i+1] = line[2*k+1]; line[2*k] = t1; line[2*k+1] = t2
  }
  if (kind == "longer-route") {
    for (r = i; r < records; ++r) { split(line[2*r], a, ":"); if (gsub(/->/, "->", a[2]) >= 2) break }
    match(line[2*r], /^Path\(([0-9]+),([0-9]+)\)/); p = substr(line[2*r], 6, RLENGTH - 6); split(p, st, ",")
    line[2*r] = "Path(" st[1] "," st[2] "):" st[1] "->" st[2]
  }
  for (r = 0; r < lines; ++r) {
    L = line[r]
    if (r == 2*i) {
      if (kind == "junk") { out[o++] = "junk line one"; out[o++] = "junk line two" }
      if (kind == "self-pair") { split(substr(L, 6), st, ","); out[o++] = "Path(" st[1] "," st[1] "):" st[1]; out[o++] = "Cost:0" }
      if (kind == "duplicate-before") { out[o++] = line[2*j]; out[o++] = line[2*j+1] }
      if (kind == "pair-dropped" || kind == "crlf-pair-dropped" || kind == "mark-pair-dropped") { ++r; continue }
      if (kind == "hop-replaced") { c = split(L, v, "->"); if (c >= 3) { v[c-1] = (v[c-1] + 1) % n; L = v[1]; for (x = 2; x <= c; ++x) L = L "->" v[x] } }
      if (kind == "long-line") { L = L sprintf("%1100s", "") "x" }
    }
    if (r == 2*i + 1) {
      c = substr(L, 6)
      if (kind == "cost-changed") L = "Cost:" (c + 1)
      if (kind == "blank-after-wrong-cost") L = "Cost:" (c + 1) " "
      if (kind == "leading-zero") L = "Cost:0" c
      if (kind == "plus-sign") L = "Cost:+" c
      if (kind == "long-number") L = "Cost:12345678901234567890"
    }
    out[o++] = L
    if (r == 2*i + 1 && kind == "duplicate-after") { out[o++] = line[2*i]; out[o++] = line[2*i+1] }
  }
  end = kind == "crlf-pair-dropped" ? "\r\n" : "\n"
  printf "%s", kind == "mark-pair-dropped" ? "\357\273\277" : ""
  for (r = 0; r < o; ++r) printf "%s%s", out[r], end
}
