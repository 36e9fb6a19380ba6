# The event match select's input proc, written from its steps: each branch
# with its own calls, the row refresh as one loop and the detail refresh and
# cursor placement inline at every place that uses them.
	.text
	.globl mnEvent_8024D864
	.set MENU, 0x804A04F0
	.set LOCK, 0x804D6BC8
	.set LIST, 0x804D6C60
	.set DELAY, 0x804D6C64
	.set START, 0x804D6C65

# event_show_rows: rows 0..8 from the position in r3.
	.macro SHOW_ROWS
	mr %r26,%r3
	li %r27,0
0:	mr %r3,%r27
	add %r4,%r26,%r27
	bl mnEvent_8024D15C
	addi %r27,%r27,1
	cmpwi %r27,9
	blt 0b
	.endm

# An unsigned byte in r3 to a single in \fr.
	.macro TO_FLOAT fr
	lis %r0,0x4330
	stw %r0,160(%r1)
	stw %r3,164(%r1)
	lfd \fr,160(%r1)
	lfd %f0,-512(%r2)
	fsubs \fr,\fr,%f0
	.endm

# event_show_details(R = r30, slot r1+\off).
	.macro SHOW_DETAILS off
	lwz %r3,4(%r30)
	lbz %r0,0(%r30)
	add %r3,%r3,%r0
	clrlwi %r3,%r3,24
	bl gm_801BEBA8
	clrlwi %r27,%r3,24
	lis %r3,LIST@ha
	lwz %r26,LIST@l(%r3)
	mr %r3,%r27
	bl gm_801BEBF8
	extsb %r4,%r3
	mr %r3,%r26
	bl mnEvent_8024D0CC
	mr %r3,%r26
	mr %r4,%r27
	bl mnEvent_8024D7E0
	mr %r3,%r26
	mr %r4,%r27
	bl mnEvent_8024D5B0
	lwz %r3,0x28(%r26)
	addi %r4,%r1,\off
	li %r5,9
	li %r6,-1
	bl lb_80011E24
	mr %r3,%r27
	bl gm_801BEBC0
	clrlwi %r3,%r3,24
	bl gm_801BEB8C
	clrlwi %r3,%r3,24
	TO_FLOAT %f1
	lwz %r3,\off(%r1)
	bl TUL_JObjReqAnimAll
	lwz %r3,\off(%r1)
	bl TUL_JObjAnimAll
	mr %r3,%r26
	bl mnEvent_8024D014
	.endm

# The translate y of the joint in r3 into \fr.
	.macro GET_Y fr
	mr %r29,%r3
	cmplwi %r29,0
	bne 0f
	lis %r3,0x804D5030@ha
	addi %r3,%r3,0x804D5030@l
	li %r4,1006
	lis %r5,0x804D5038@ha
	addi %r5,%r5,0x804D5038@l
	bl __assert
0:	lfs \fr,0x3C(%r29)
	.endm

# event_place_cursor(R = r30, slots \s10, \s12, \s11).
	.macro PLACE_CURSOR s10 s12 s11
	lbz %r28,0(%r30)
	lis %r3,LIST@ha
	lwz %r3,LIST@l(%r3)
	lwz %r26,0x28(%r3)
	mr %r3,%r26
	addi %r4,%r1,\s10
	li %r5,10
	li %r6,-1
	bl lb_80011E24
	mr %r3,%r26
	addi %r4,%r1,\s12
	li %r5,12
	li %r6,-1
	bl lb_80011E24
	lwz %r3,\s10(%r1)
	GET_Y %f31
	lwz %r3,\s12(%r1)
	GET_Y %f30
	mr %r3,%r26
	addi %r4,%r1,\s11
	li %r5,11
	li %r6,-1
	bl lb_80011E24
	lwz %r27,\s11(%r1)
	fsubs %f30,%f30,%f31
	cmplwi %r27,0
	bne 1f
	lis %r3,0x804D5030@ha
	addi %r3,%r3,0x804D5030@l
	li %r4,947
	lis %r5,0x804D5038@ha
	addi %r5,%r5,0x804D5038@l
	bl __assert
1:	mr %r3,%r28
	TO_FLOAT %f1
	fmuls %f1,%f1,%f30
	stfs %f1,0x3C(%r27)
	cmplwi %r27,0
	beq 2f
	lwz %r0,0x14(%r27)
	andis. %r0,%r0,0x0200
	bne 2f
	lwz %r0,0x14(%r27)
	andis. %r3,%r0,0x0080
	bne 3f
	andi. %r3,%r0,0x40
	bne 2f
3:	mr %r3,%r27
	bl TUL_JObjSetMtxDirtySub
2:
	.endm

mnEvent_8024D864:
	stwu %r1,-216(%r1)
	mflr %r0
	stw %r0,220(%r1)
	stfd %f31,176(%r1)
	stfd %f30,168(%r1)
	stmw %r26,184(%r1)
	lis %r3,LOCK@ha
	addi %r3,%r3,LOCK@l
	lhz %r4,0(%r3)
	cmplwi %r4,0
	beq .Lread
	addi %r4,%r4,-1
	sth %r4,0(%r3)
	li %r0,0
	sth %r0,2(%r3)
	stw %r0,4(%r3)
	b .Lexit
.Lread:
	li %r3,4
	bl mn_80229624
	mr %r31,%r3
	lis %r4,MENU@ha
	addi %r4,%r4,MENU@l
	li %r0,0
	stw %r0,8(%r4)
	stw %r31,12(%r4)
	andi. %r0,%r31,0x20
	beq .Ldelay
	li %r3,0
	bl lbAudioAx_80024030
	lis %r4,MENU@ha
	addi %r4,%r4,MENU@l
	li %r0,0
	stb %r0,0x11(%r4)
	li %r3,1
	li %r4,1
	li %r5,3
	bl mn_80229894
	b .Lexit
.Ldelay:
	lis %r3,DELAY@ha
	lbz %r4,DELAY@l(%r3)
	cmplwi %r4,0
	beq .Lbuild
	addi %r4,%r4,-1
	stb %r4,DELAY@l(%r3)
	b .Lexit
.Lbuild:
	lis %r3,LIST@ha
	lwz %r0,LIST@l(%r3)
	cmpwi %r0,0
	bne .Lact
	lis %r3,START@ha
	lbz %r3,START@l(%r3)
	bl mnEvent_8024E524
.Lact:
	lis %r3,LIST@ha
	lwz %r3,LIST@l(%r3)
	lwz %r30,0x2C(%r3)
	lwz %r29,4(%r30)
	lbz %r28,0(%r30)
	andi. %r0,%r31,0x10
	beq .Lnext
	li %r3,1
	bl lbAudioAx_80024030
	add %r3,%r29,%r28
	clrlwi %r3,%r3,24
	bl gm_801BEB74
	bl mn_802295AC
	extsb %r3,%r3
	bl gm_801677E8
	li %r3,43
	bl mn_80229860
	b .Lexit
.Lnext:
	andi. %r0,%r31,0x400
	beq .Lprev
	bl mnEvent_8024CE74
	mr %r27,%r3
	lwz %r4,4(%r30)
	cmpw %r4,%r27
	beq .Lexit
	li %r3,2
	bl lbAudioAx_80024030
	lwz %r4,4(%r30)
	addi %r5,%r4,9
	cmpw %r5,%r27
	bge 1f
	stw %r5,4(%r30)
	b 2f
1:	stw %r27,4(%r30)
2:	lwz %r3,4(%r30)
	SHOW_ROWS
	SHOW_DETAILS 124
	b .Lexit
.Lprev:
	andi. %r0,%r31,0x800
	beq .Lup
	lwz %r4,4(%r30)
	cmpwi %r4,0
	beq .Lexit
	li %r3,2
	bl lbAudioAx_80024030
	lwz %r4,4(%r30)
	addi %r5,%r4,-9
	cmpwi %r5,0
	blt 1f
	stw %r5,4(%r30)
	b 2f
1:	li %r0,0
	stw %r0,4(%r30)
2:	lwz %r3,4(%r30)
	SHOW_ROWS
	SHOW_DETAILS 120
	b .Lexit
.Lup:
	andi. %r0,%r31,0x1
	beq .Ldown
	cmplwi %r28,0
	beq .Lup_scroll
	li %r3,2
	bl lbAudioAx_80024030
	addi %r0,%r28,-1
	stb %r0,0(%r30)
	PLACE_CURSOR 144 148 152
	SHOW_DETAILS 112
	b .Lexit
.Lup_scroll:
	lwz %r4,4(%r30)
	cmpwi %r4,0
	beq .Lexit
	li %r3,2
	bl lbAudioAx_80024030
	lwz %r4,4(%r30)
	addi %r4,%r4,-1
	stw %r4,4(%r30)
	lwz %r3,4(%r30)
	SHOW_ROWS
	SHOW_DETAILS 108
	b .Lexit
.Ldown:
	andi. %r0,%r31,0x2
	beq .Lexit
	cmplwi %r28,8
	blt .Ldown_move
	bl mnEvent_8024CE74
	mr %r27,%r3
	lwz %r4,4(%r30)
	cmpw %r4,%r27
	bge .Lexit
	li %r3,2
	bl lbAudioAx_80024030
	lwz %r4,4(%r30)
	addi %r4,%r4,1
	stw %r4,4(%r30)
	lwz %r3,4(%r30)
	SHOW_ROWS
	SHOW_DETAILS 96
	b .Lexit
.Ldown_move:
	li %r3,2
	bl lbAudioAx_80024030
	addi %r0,%r28,1
	stb %r0,0(%r30)
	PLACE_CURSOR 128 132 136
	SHOW_DETAILS 100
.Lexit:
	lmw %r26,184(%r1)
	lfd %f30,168(%r1)
	lfd %f31,176(%r1)
	lwz %r0,220(%r1)
	mtlr %r0
	addi %r1,%r1,216
	blr
