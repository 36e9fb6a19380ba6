# The race-track stage's car mover, written from its steps: thirty cars
# advanced, placed between the two track edges, turned along them, then
# their pass-by, damage, quake box, hazard item and wreck fire. Registers:
# r20 root joint, r21 the car's joint, r22 the unit's data, r23 the car's
# index, r24 its record, r25 the wreck model or item, r26 the pass-by sounds,
# r27 the spline and r28 the edge joint in work, r29 and r30 the main and car
# grounds; f14-f27 the constants read before the loop, f28 and f29 the
# platform parameter and one lap past it, f30 the car's parameter, f31 the
# chord share or the car's distance.
	.set SDA2, 0x804DF9E0
	.set SDA, 0x804DB6A0
	.set DIR_FIXED, 0x804DB3F8 - SDA2
	.set LAP, 0x804DB404 - SDA2
	.set GAP_END, 0x804DB418 - SDA2
	.set GAP_START, 0x804DB41C - SDA2
	.set GAP_OFFSET, 0x804DB420 - SDA2
	.set GAP_LENGTH, 0x804DB424 - SDA2
	.set DIR_LOW, 0x804DB484 - SDA2
	.set DIR_HIGH, 0x804DB488 - SDA2
	.set MID, 0x804DB4A4 - SDA2
	.set LIFT, 0x804DB4A8 - SDA2
	.set HALF, 0x804DB4B0 - SDA2
	.set SOUND_RANGE, 0x804DB4B8 - SDA2
	.set WRECK_Y_SCALE, 0x804DB4BC - SDA2
	.set WRECK_Y_BASE, 0x804DB4C0 - SDA2
	.set BEHIND_MAX, 0x804DB4C4 - SDA2
	.set BEHIND_MIN, 0x804DB4C8 - SDA2
	.set BOX_LOW, 0x804DB4CC - SDA2
	.set BOX_HIGH, 0x804DB4D0 - SDA2
	.set QUAKE_Z_LOW, 0x804DB4D4 - SDA2
	.set BOX_Z_HIGH, 0x804DB4D8 - SDA2
	.set HAZARD_Z_LOW, 0x804DB4DC - SDA2
	.set HAZARD_ARG3, 0x804DB4E0 - SDA2
	.set HAZARD_ARG6, 0x804DB4E4 - SDA2
	.set HAZARD_ARG7, 0x804DB4E8 - SDA2
	.set FIRE_Z_MAX, 0x804DB4EC - SDA2
	.set FIRE_Z_MIN, 0x804DB4F0 - SDA2
	.set PARAM_PTR, 0x804D69D0 - SDA
	.set FILE_TEXT, 0x804D46D0 - SDA
	.set NULL_TEXT, 0x804D46D8 - SDA

# The edge-point rule: the point function at \u into \out, or beyond the
# spline's stretch the chord between its ends (scratch \chord, 24 bytes).
	.macro GAP fn, u, out, chord
	fcmpo %cr0, \u, %f14
	ble below\@
	fsubs %f31, \u, %f14
	b chord\@
below\@:
	fcmpo %cr0, \u, %f15
	bge direct\@
	fadds %f31, %f16, \u
	b chord\@
direct\@:
	fmr %f1, \u
	addi %r3, %r1, \out
	mr %r4, %r27
	bl \fn
	b done\@
chord\@:
	fmr %f1, %f14
	addi %r3, %r1, \chord
	mr %r4, %r27
	bl \fn
	fmr %f1, %f15
	addi %r3, %r1, \chord + 12
	mr %r4, %r27
	bl \fn
	addi %r3, %r1, \chord + 12
	addi %r4, %r1, \chord
	bl lbVector_Sub
	fdivs %f0, %f31, %f17
	lfs %f1, \chord + 12(%r1)
	fmuls %f1, %f1, %f0
	stfs %f1, \chord + 12(%r1)
	lfs %f1, \chord + 16(%r1)
	fmuls %f1, %f1, %f0
	stfs %f1, \chord + 16(%r1)
	lfs %f1, \chord + 20(%r1)
	fmuls %f1, %f1, %f0
	stfs %f1, \chord + 20(%r1)
	addi %r3, %r1, \chord + 12
	addi %r4, %r1, \chord
	bl lbVector_Add
	lwz %r3, \chord + 12(%r1)
	lwz %r4, \chord + 16(%r1)
	lwz %r5, \chord + 20(%r1)
	stw %r3, \out(%r1)
	stw %r4, \out + 4(%r1)
	stw %r5, \out + 8(%r1)
done\@:
	.endm

# The direction parameter into \r: DIR_FIXED inside the window, else t.
	.macro DIRPARAM r
	fmr \r, %f30
	fcmpo %cr0, %f30, %f19
	ble out\@
	fcmpo %cr0, %f30, %f20
	bge out\@
	fmr \r, %f21
out\@:
	.endm

	.macro ASSERT line, text
	addi %r3, %r13, FILE_TEXT
	li %r4, \line
	\text
	bl __assert
	.endm

# The dirty marking after a store into joint \j.
	.macro MARK j
	lwz %r0, 0x14(\j)
	andis. %r0, %r0, 0x0200
	bne done\@
	cmpwi \j, 0
	beq null\@
	lwz %r0, 0x14(\j)
	andis. %r3, %r0, 0x0080
	bne call\@
	andi. %r0, %r0, 0x40
	bne done\@
call\@:
	mr %r3, \j
	bl TUL_JObjSetMtxDirtySub
	b done\@
null\@:
	ASSERT 564, "addi %r5, %r13, NULL_TEXT"
done\@:
	.endm

	.macro NULLCHECK j, line
	cmpwi \j, 0
	bne ok\@
	ASSERT \line, "addi %r5, %r13, NULL_TEXT"
ok\@:
	.endm

# The translation of \j from the three words at r1 + \src.
	.macro SETVEC j, src
	NULLCHECK \j, 916
	lwz %r3, \src(%r1)
	lwz %r4, \src + 4(%r1)
	lwz %r5, \src + 8(%r1)
	stw %r3, 0x38(\j)
	stw %r4, 0x3C(\j)
	stw %r5, 0x40(\j)
	MARK \j
	.endm

# One rotation angle of \j from the single at r1 + \src.
	.macro SETROT j, field, src, line
	NULLCHECK \j, \line
	lwz %r0, 0x14(\j)
	andis. %r0, %r0, 0x0002
	beq ok\@
	ASSERT \line + 1, "addi %r5, %r22, 972"
ok\@:
	lfs %f0, \src(%r1)
	stfs %f0, \field(\j)
	MARK \j
	.endm

# The box test on the car's position: x and y inside (f25, f26), z inside
# (\zlow, f27); \outside taken otherwise.
	.macro BOX zlow, outside
	lfs %f1, 0xF4(%r1)
	fcmpo %cr0, %f25, %f1
	bge \outside
	fcmpo %cr0, %f1, %f26
	bge \outside
	lfs %f1, 0xF8(%r1)
	fcmpo %cr0, %f25, %f1
	bge \outside
	fcmpo %cr0, %f1, %f26
	bge \outside
	lfd %f0, \zlow(%r1)
	lfs %f1, 0xFC(%r1)
	fcmpo %cr0, %f0, %f1
	bge \outside
	fcmpo %cr0, %f1, %f27
	bge \outside
	.endm

	.macro SOUNDID r, n
	lis \r, 6
	subi \r, \r, \n
	.endm

	.text
	.globl grEllacross_801F1A34
grEllacross_801F1A34:
	mflr %r0
	lis %r5, 0x803E
	stw %r0, 4(%r1)
	stwu %r1, -512(%r1)
	stfd %f31, 0x1F8(%r1)
	stfd %f30, 0x1F0(%r1)
	stfd %f29, 0x1E8(%r1)
	stfd %f28, 0x1E0(%r1)
	stfd %f27, 0x1D8(%r1)
	stfd %f26, 0x1D0(%r1)
	stfd %f25, 0x1C8(%r1)
	stfd %f24, 0x1C0(%r1)
	stfd %f23, 0x1B8(%r1)
	stfd %f22, 0x1B0(%r1)
	stfd %f21, 0x1A8(%r1)
	stfd %f20, 0x1A0(%r1)
	stfd %f19, 0x198(%r1)
	stfd %f18, 0x190(%r1)
	stfd %f17, 0x188(%r1)
	stfd %f16, 0x180(%r1)
	stfd %f15, 0x178(%r1)
	stfd %f14, 0x170(%r1)
	stmw %r20, 0x140(%r1)
	addi %r22, %r5, 0x30B0
	li %r26, 0
	lwz %r30, 0x2C(%r3)
	lwz %r29, 0x2C(%r4)
	lwz %r20, 0x28(%r3)
	bl Ground_801C0498
	lfs %f14, GAP_END(%r2)
	lfs %f15, GAP_START(%r2)
	lfs %f16, GAP_OFFSET(%r2)
	lfs %f17, GAP_LENGTH(%r2)
	lfs %f18, LAP(%r2)
	lfs %f19, DIR_LOW(%r2)
	lfs %f20, DIR_HIGH(%r2)
	lfs %f21, DIR_FIXED(%r2)
	lfd %f22, LIFT(%r2)
	lfd %f23, HALF(%r2)
	lfs %f24, SOUND_RANGE(%r2)
	lfs %f25, BOX_LOW(%r2)
	lfs %f26, BOX_HIGH(%r2)
	lfs %f27, BOX_Z_HIGH(%r2)
	lfs %f0, MID(%r2)
	lfs %f1, 0xD4(%r29)
	lfs %f2, 0xD8(%r29)
	fadds %f1, %f1, %f2
	fmuls %f28, %f0, %f1
	fadds %f29, %f18, %f28
	addi %r3, %r1, 0xE8
	bl Camera_GetTransformPosition
	li %r21, 0
	cmpwi %r20, 0
	beq no_root
	lwz %r21, 0x10(%r20)
no_root:
	lha %r3, 0xC4(%r30)
	cmpwi %r3, 0
	beq cooled
	subi %r3, %r3, 1
	sth %r3, 0xC4(%r30)
cooled:
	lfs %f0, WRECK_Y_SCALE(%r2)
	stfd %f0, 0x100(%r1)
	lfs %f0, WRECK_Y_BASE(%r2)
	stfd %f0, 0x108(%r1)
	lfs %f0, BEHIND_MAX(%r2)
	stfd %f0, 0x110(%r1)
	lfs %f0, BEHIND_MIN(%r2)
	stfd %f0, 0x118(%r1)
	lfs %f0, QUAKE_Z_LOW(%r2)
	stfd %f0, 0x120(%r1)
	lfs %f0, HAZARD_Z_LOW(%r2)
	stfd %f0, 0x128(%r1)
	lfs %f0, FIRE_Z_MAX(%r2)
	stfd %f0, 0x130(%r1)
	lfs %f0, FIRE_Z_MIN(%r2)
	stfd %f0, 0x138(%r1)
	li %r23, 0
	lis %r24, 0x804A
	subi %r24, %r24, 0xB48
car_loop:
	lfs %f0, 4(%r24)
	lfs %f1, 8(%r24)
	fadds %f0, %f0, %f1
	stfs %f0, 4(%r24)
	lfs %f0, 0(%r24)
	lfs %f1, 8(%r24)
	fadds %f0, %f0, %f1
	stfs %f0, 0(%r24)
	lfs %f0, 4(%r24)
	fcmpo %cr0, %f0, %f18
	ble in_lap
	fsubs %f0, %f0, %f18
	stfs %f0, 4(%r24)
in_lap:
	lfs %f30, 4(%r24)
	lwz %r28, 0xE0(%r29)
	lwz %r27, 0x18(%r28)
	GAP splGetSplinePoint, %f30, 0xD8, 0x68
	mr %r3, %r28
	addi %r4, %r1, 0xD8
	addi %r5, %r1, 0xCC
	bl lb_8000B1CC
	lwz %r28, 0xDC(%r29)
	lwz %r27, 0x18(%r28)
	GAP splGetSplinePoint, %f30, 0xD8, 0x50
	mr %r3, %r28
	addi %r4, %r1, 0xD8
	addi %r5, %r1, 0xC0
	bl lb_8000B1CC
	addi %r3, %r1, 0xC0
	addi %r4, %r1, 0xCC
	addi %r5, %r1, 0xB4
	bl lbVector_Diff
	addi %r3, %r1, 0xB4
	bl lbVector_Normalize
	lwz %r28, 0xE0(%r29)
	lwz %r27, 0x18(%r28)
	DIRPARAM %f13
	GAP lbShadow_8000E9F0, %f13, 0xA8, 0x38
	mr %r3, %r28
	addi %r4, %r1, 0xA8
	addi %r5, %r1, 0xA8
	bl lb_8000B1CC
	mr %r3, %r28
	li %r4, 0
	addi %r5, %r1, 0xD8
	bl lb_8000B1CC
	addi %r3, %r1, 0xA8
	addi %r4, %r1, 0xD8
	bl lbVector_Sub
	addi %r3, %r1, 0xA8
	bl lbVector_Normalize
	lwz %r28, 0xDC(%r29)
	lwz %r27, 0x18(%r28)
	DIRPARAM %f13
	GAP lbShadow_8000E9F0, %f13, 0x9C, 0x20
	mr %r3, %r28
	addi %r4, %r1, 0x9C
	addi %r5, %r1, 0x9C
	bl lb_8000B1CC
	mr %r3, %r28
	li %r4, 0
	addi %r5, %r1, 0xD8
	bl lb_8000B1CC
	addi %r3, %r1, 0x9C
	addi %r4, %r1, 0xD8
	bl lbVector_Sub
	addi %r3, %r1, 0x9C
	bl lbVector_Normalize
	addi %r3, %r1, 0xA8
	addi %r4, %r1, 0x9C
	bl lbVector_Add
	addi %r3, %r1, 0xA8
	bl lbVector_Normalize
	addi %r3, %r1, 0xA8
	addi %r4, %r1, 0xB4
	addi %r5, %r1, 0x90
	bl PSVECCrossProduct
	addi %r3, %r1, 0x90
	bl lbVector_Normalize
	addi %r3, %r1, 0xB4
	addi %r4, %r1, 0x90
	addi %r5, %r1, 0xA8
	bl PSVECCrossProduct
	addi %r3, %r1, 0xA8
	bl lbVector_Normalize
	.irp c, 0, 4, 8
	lfs %f1, 0xC0 + \c(%r1)
	lfs %f2, 0xCC + \c(%r1)
	fsubs %f1, %f1, %f2
	lfs %f3, 0x0C(%r24)
	fmadds %f1, %f1, %f3, %f2
	lfs %f4, 0x90 + \c(%r1)
	fmadd %f1, %f22, %f4, %f1
	frsp %f1, %f1
	stfs %f1, 0xF4 + \c(%r1)
	.endr
	lwz %r3, 0xF4(%r1)
	lwz %r4, 0xF8(%r1)
	lwz %r5, 0xFC(%r1)
	stw %r3, 0x14(%r24)
	stw %r4, 0x18(%r24)
	stw %r5, 0x1C(%r24)
	SETVEC %r21, 0xF4
	addi %r3, %r1, 0xD8
	addi %r4, %r1, 0xA8
	addi %r5, %r1, 0xB4
	addi %r6, %r1, 0x90
	bl Ground_801C5AEC
	SETROT %r21, 0x1C, 0xD8, 639
	SETROT %r21, 0x20, 0xDC, 660
	SETROT %r21, 0x24, 0xE0, 681

# The pass-by.
	lha %r0, 0x20(%r24)
	andi. %r3, %r0, 0x0008
	beq damage
	andi. %r3, %r0, 0x0002
	beq damage
	lha %r0, 0xC4(%r30)
	cmpwi %r0, 0
	bne damage
	li %r3, 282
	li %r4, 0
	addi %r5, %r1, 0xF4
	bl grLib_801C96F8
	cmpwi %r26, 1
	bge damage
	lfs %f1, 0xFC(%r1)
	fcmpo %cr0, %f1, %f21
	bge cooldown
	lfs %f2, 0xF4(%r1)
	lfs %f3, 0xF8(%r1)
	fmuls %f2, %f2, %f2
	fmuls %f3, %f3, %f3
	fadds %f2, %f2, %f3
	fmadds %f31, %f1, %f1, %f2
	fcmpo %cr0, %f31, %f21
	ble measured
	frsqrte %f1, %f31
	.rept 3
	fmul %f2, %f1, %f1
	fmul %f3, %f23, %f1
	fnmsub %f2, %f31, %f2, %f22
	fmul %f1, %f3, %f2
	.endr
	fmul %f1, %f31, %f1
	frsp %f1, %f1
	stfs %f1, 0x1C(%r1)
	lfs %f31, 0x1C(%r1)
measured:
	fcmpo %cr0, %f31, %f24
	bge cooldown
	li %r3, 3
	bl TUL_Randi
	cmpwi %r3, 0
	beq pass_0
	cmpwi %r3, 1
	beq pass_1
	cmpwi %r3, 2
	beq pass_2
	b volume
pass_0:
	mr %r3, %r30
	li %r4, 0
	SOUNDID %r5, 13207
	bl Ground_801C5440
	b volume
pass_1:
	mr %r3, %r30
	li %r4, 0
	SOUNDID %r5, 13208
	bl Ground_801C5440
	b volume
pass_2:
	mr %r3, %r30
	li %r4, 0
	SOUNDID %r5, 13209
	bl Ground_801C5440
volume:
	fdivs %f1, %f31, %f24
	fsubs %f1, %f18, %f1
	mr %r3, %r30
	li %r4, 0
	bl Ground_801C5630
	addi %r26, %r26, 1
cooldown:
	li %r0, 7
	sth %r0, 0xC4(%r30)

# The damage.
damage:
	lwz %r3, PARAM_PTR(%r13)
	lfs %f1, 0x10(%r24)
	lfs %f0, 0x30(%r3)
	fcmpo %cr0, %f1, %f0
	ble smoke
	lbz %r0, 0x22(%r24)
	andi. %r0, %r0, 0x80
	bne by_state
	mr %r3, %r21
	bl grLib_801C98A0
	li %r0, 0
	stw %r0, 0x28(%r24)
	li %r3, 227
	li %r4, 0
	addi %r5, %r1, 0xF4
	bl grLib_801C96F8
	li %r3, 0
	cmpwi %r21, 0
	beq unref
	lwz %r3, 0x10(%r21)
unref:
	bl TUL_JObjUnref
	li %r3, 5
	li %r4, 0
	bl Ground_801C13D0
	mr. %r25, %r3
	beq drop_item
	lis %r4, 0x803C
	subi %r4, %r4, 0x7E48
	lwz %r5, 0(%r4)
	lwz %r6, 4(%r4)
	lwz %r7, 8(%r4)
	stw %r5, 0x84(%r1)
	stw %r6, 0x88(%r1)
	stw %r7, 0x8C(%r1)
	mr %r3, %r21
	mr %r4, %r25
	bl TUL_JObjAddChild
	bl TUL_Randf
	lfd %f2, 0x100(%r1)
	lfd %f3, 0x108(%r1)
	fmsubs %f1, %f2, %f1, %f3
	NULLCHECK %r25, 947
	stfs %f1, 0x3C(%r25)
	MARK %r25
	SETVEC %r25, 0x84
drop_item:
	lwz %r3, 0x24(%r24)
	cmpwi %r3, 0
	beq wrecked
	bl grMaterial_801C8CDC
	li %r0, 0
	stw %r0, 0x24(%r24)
wrecked:
	lbz %r0, 0x22(%r24)
	ori %r0, %r0, 0x80
	stb %r0, 0x22(%r24)
	b by_state
smoke:
	lfs %f0, 0x2C(%r3)
	fcmpo %cr0, %f1, %f0
	ble by_state
	lwz %r0, 0x28(%r24)
	cmpwi %r0, 0
	bne by_state
	li %r3, 278
	mr %r4, %r21
	bl grEllacross_801F2AB0
	stw %r3, 0x28(%r24)
by_state:
	lbz %r0, 0x22(%r24)
	andi. %r0, %r0, 0x80
	bne wreck_fire

# The quake box behind the platform.
	lfs %f1, 4(%r24)
	fcmpo %cr0, %f28, %f1
	bge ahead
	fsubs %f2, %f29, %f1
	b behind
ahead:
	fsubs %f2, %f28, %f1
behind:
	lfd %f0, 0x110(%r1)
	fcmpo %cr0, %f2, %f0
	bge hazard
	lfd %f0, 0x118(%r1)
	fcmpo %cr0, %f2, %f0
	ble hazard
	BOX 0x120, quake_out
	li %r3, 1
	li %r4, 0
	bl Camera_RequestQuake
	lbz %r0, 0x22(%r24)
	andi. %r0, %r0, 0x40
	bne hazard
	lbz %r0, 0xD0(%r29)
	andi. %r0, %r0, 0x40
	beq first_set
	li %r3, 3
	bl TUL_Randi
	cmpwi %r3, 0
	beq second_0
	cmpwi %r3, 1
	beq second_1
	cmpwi %r3, 2
	beq second_2
	b entered
second_0:
	SOUNDID %r3, 13210
	bl Ground_801C53EC
	b entered
second_1:
	SOUNDID %r3, 13211
	bl Ground_801C53EC
	b entered
second_2:
	SOUNDID %r3, 13212
	bl Ground_801C53EC
	b entered
first_set:
	li %r3, 3
	bl TUL_Randi
	cmpwi %r3, 0
	beq first_0
	cmpwi %r3, 1
	beq first_1
	cmpwi %r3, 2
	beq first_2
	b entered
first_0:
	SOUNDID %r3, 13213
	bl Ground_801C53EC
	b entered
first_1:
	SOUNDID %r3, 13214
	bl Ground_801C53EC
	b entered
first_2:
	SOUNDID %r3, 13215
	bl Ground_801C53EC
entered:
	lbz %r0, 0x22(%r24)
	ori %r0, %r0, 0x40
	stb %r0, 0x22(%r24)
	b hazard
quake_out:
	lbz %r0, 0x22(%r24)
	andi. %r3, %r0, 0x40
	beq hazard
	andi. %r0, %r0, 0xBF
	stb %r0, 0x22(%r24)

# The hazard item.
hazard:
	BOX 0x128, hazard_out
	lbz %r0, 0x22(%r24)
	andi. %r0, %r0, 0x80
	bne next_car
	lwz %r0, 0x24(%r24)
	cmpwi %r0, 0
	bne next_car
	li %r3, 0
	li %r4, 2
	mr %r5, %r30
	mr %r6, %r21
	lis %r7, 0x801F
	addi %r7, %r7, 0x1A0C
	slwi %r0, %r23, 2
	addi %r8, %r22, 0xBBC
	lwzx %r8, %r8, %r0
	li %r9, 0
	bl grMaterial_801C8CFC
	mr. %r25, %r3
	beq next_car
	fmr %f1, %f21
	fmr %f2, %f21
	lfs %f3, HAZARD_ARG3(%r2)
	fmr %f4, %f21
	fmr %f5, %f21
	lfs %f6, HAZARD_ARG6(%r2)
	lfs %f7, HAZARD_ARG7(%r2)
	mr %r3, %r25
	bl grMaterial_801C8DE0
	mr %r3, %r25
	bl grMaterial_801C8E08
	stw %r25, 0x24(%r24)
	b next_car
hazard_out:
	lwz %r3, 0x24(%r24)
	cmpwi %r3, 0
	beq next_car
	bl grMaterial_801C8CDC
	li %r0, 0
	stw %r0, 0x24(%r24)
	b next_car

# The wreck fire.
wreck_fire:
	lfs %f1, 0xFC(%r1)
	lfs %f0, 0xF0(%r1)
	fcmpo %cr0, %f1, %f0
	bgt fire_off
	lfd %f0, 0x130(%r1)
	fcmpo %cr0, %f1, %f0
	bgt fire_off
	lfd %f0, 0x138(%r1)
	fcmpo %cr0, %f1, %f0
	blt fire_off
	b fire_on
fire_off:
	lwz %r0, 0x28(%r24)
	cmpwi %r0, 0
	beq next_car
	mr %r3, %r21
	bl grLib_801C98A0
	li %r0, 0
	stw %r0, 0x28(%r24)
	b next_car
fire_on:
	lwz %r0, 0x28(%r24)
	cmpwi %r0, 0
	bne next_car
	li %r3, 281
	mr %r4, %r21
	bl grEllacross_801F2AB0
	stw %r3, 0x28(%r24)

next_car:
	cmpwi %r21, 0
	beq no_joint
	lwz %r21, 8(%r21)
no_joint:
	addi %r24, %r24, 44
	addi %r23, %r23, 1
	cmpwi %r23, 30
	blt car_loop
	lmw %r20, 0x140(%r1)
	lwz %r0, 0x204(%r1)
	lfd %f31, 0x1F8(%r1)
	lfd %f30, 0x1F0(%r1)
	lfd %f29, 0x1E8(%r1)
	lfd %f28, 0x1E0(%r1)
	lfd %f27, 0x1D8(%r1)
	lfd %f26, 0x1D0(%r1)
	lfd %f25, 0x1C8(%r1)
	lfd %f24, 0x1C0(%r1)
	lfd %f23, 0x1B8(%r1)
	lfd %f22, 0x1B0(%r1)
	lfd %f21, 0x1A8(%r1)
	lfd %f20, 0x1A0(%r1)
	lfd %f19, 0x198(%r1)
	lfd %f18, 0x190(%r1)
	lfd %f17, 0x188(%r1)
	lfd %f16, 0x180(%r1)
	lfd %f15, 0x178(%r1)
	lfd %f14, 0x170(%r1)
	addi %r1, %r1, 512
	mtlr %r0
	blr
