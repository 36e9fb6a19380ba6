# Guest code of the tesselk projectile's contact heading lockstep test: the
# surface normal of the touched contacts and the heading turn, written from
# their steps at their guest addresses; the vector and arc-tangent callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_tesselk_heading SOURCES item_tesselk_heading.s BASE 0x802D61C8
  LDFLAGS --defsym=lbVector_Normalize=0x8000D2EC --defsym=lbVector_Angle=0x8000D620 --defsym=atan2f=0x80022C30)
