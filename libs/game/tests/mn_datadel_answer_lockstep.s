# The data deletion screen's first question, written from its steps: the
# answers, the erases of options 0, 2, 3 and 4 inline in option order with
# the deleted look of their panel, option 1's erase function, and the second
# question for option 5.
	.text
	.globl fn_8024F318
	.set MENU, 0x804A04F0
	.set LOCK, 0x804D6BC8
	.set SCREEN, 0x804D6C68
	.set QUESTION, 0x804D6C6C
	.set ANCHORS, 0x803EF8AC
	.set TEXTPOS, 0x803EF8D4
	.set CURRENT, 0x804D7838
	.set PHASE, 0x804D783F

	.macro SET_LOCK n
	lis %r4,LOCK@ha
	li %r0,\n
	sth %r0,LOCK@l(%r4)
	.endm

# The new proc in r3 gets the 2-bit field from the phase byte.
	.macro SET_FIELD
	lis %r4,PHASE@ha
	lbz %r0,PHASE@l(%r4)
	lbz %r5,0x0D(%r3)
	rlwimi %r5,%r0,4,26,27
	stb %r5,0x0D(%r3)
	.endm

	.macro REMOVE_RUNNING
	lis %r3,CURRENT@ha
	lwz %r3,CURRENT@l(%r3)
	bl TUL_GObjProc_RemoveProc
	.endm

	.macro SWITCH_TO proc
	mr %r3,%r30
	lis %r4,\proc@ha
	addi %r4,%r4,\proc@l
	li %r5,0
	bl TUL_GObj_SetupProc
	SET_FIELD
	.endm

# The deleted look of option \k's panel with its joint word at sp+\w.
	.macro DELETED_LOOK k w
	lis %r3,SCREEN@ha
	lwz %r3,SCREEN@l(%r3)
	lwz %r3,0x2C(%r3)
	lis %r4,(ANCHORS+4*\k)@ha
	lwz %r0,(ANCHORS+4*\k)@l(%r4)
	slwi %r0,%r0,2
	add %r3,%r3,%r0
	lwz %r3,0x10(%r3)
	bl mn_80231634
	addi %r4,%r1,\w
	li %r5,1
	li %r6,-1
	bl lb_80011E24
	lwz %r3,\w(%r1)
	bl mn_8022F298
	fmr %f31,%f1
	lwz %r3,\w(%r1)
	fmr %f1,%f30
	bl TUL_JObjReqAnimAll
	lwz %r3,\w(%r1)
	li %r4,0xFF
	li %r5,0x80
	bl mn_8022F3D8
	lwz %r3,\w(%r1)
	bl TUL_JObjAnimAll
	lwz %r3,\w(%r1)
	fmr %f1,%f31
	bl TUL_JObjReqAnimAll
	lwz %r3,\w(%r1)
	li %r4,0xFF
	li %r5,0x480
	bl mn_8022F3D8
	lwz %r3,\w(%r1)
	bl TUL_JObjAnimAll
	li %r0,1
	stb %r0,3+\k(%r31)
	.endm

fn_8024F318:
	stwu %r1,-176(%r1)
	mflr %r0
	stw %r0,180(%r1)
	stfd %f31,168(%r1)
	stfd %f30,144(%r1)
	lis %r4,ONE@ha
	lfs %f30,ONE@l(%r4)
	stw %r31,164(%r1)
	stw %r30,160(%r1)
	stw %r29,156(%r1)
	mr %r30,%r3
	lis %r3,SCREEN@ha
	lwz %r3,SCREEN@l(%r3)
	lwz %r31,0x2C(%r3)
	li %r3,4
	bl mn_80229624
	mr %r29,%r3
	lis %r4,MENU@ha
	li %r0,0
	stw %r29,(MENU+12)@l(%r4)
	stw %r0,(MENU+8)@l(%r4)
	andi. %r0,%r29,0x10
	beq .Lback
	SET_LOCK 5
	lbz %r0,0(%r31)
	cmplwi %r0,5
	bne .Lnot5
	REMOVE_RUNNING
	lbz %r0,2(%r31)
	cmplwi %r0,0
	beq .L5no
	li %r0,2
	stb %r0,1(%r31)
	li %r0,0
	stb %r0,2(%r31)
	SWITCH_TO fn_8024F1D4
	lis %r3,QUESTION@ha
	lwz %r3,QUESTION@l(%r3)
	cmplwi %r3,0
	beq 1f
	bl TUL_SisLib_803A5CC4
1:	lis %r5,TEXTPOS@ha
	lfs %f1,TEXTPOS@l(%r5)
	lfs %f2,(TEXTPOS+4)@l(%r5)
	lfs %f3,(TEXTPOS+8)@l(%r5)
	lis %r5,CONSTS@ha
	lfs %f4,CONSTS@l(%r5)
	lfs %f5,(CONSTS+4)@l(%r5)
	li %r3,0
	li %r4,1
	bl TUL_SisLib_803A5ACC
	lis %r4,QUESTION@ha
	stw %r3,QUESTION@l(%r4)
	lis %r5,(CONSTS+8)@ha
	lfs %f0,(CONSTS+8)@l(%r5)
	stfs %f0,0x24(%r3)
	stfs %f0,0x28(%r3)
	li %r0,1
	stb %r0,0x4A(%r3)
	li %r4,0x13F
	bl TUL_SisLib_803A6368
	SET_LOCK 10
	li %r3,0xBD
	li %r4,0x7F
	li %r5,0x40
	bl lbAudioAx_800237A8
	b .Lexit
.L5no:
	li %r3,0
	bl lbAudioAx_80024030
	li %r0,0
	stb %r0,1(%r31)
	stb %r0,2(%r31)
	SWITCH_TO fn_8024F840
	b .Lexit
.Lnot5:
	lbz %r0,2(%r31)
	cmplwi %r0,0
	beq .Lno
	lbz %r0,0(%r31)
	cmplwi %r0,0
	bne 1f
	DELETED_LOOK 0, 0x68
	bl gm_8016505C
	bl gmMainLib_8015F464
	bl gm_801729EC
	bl lbCardGame_SaveChanges
	bl gmMainLib_8015DB80
	b .Lerased
1:	cmplwi %r0,1
	beq .Lopt1
	cmplwi %r0,2
	beq .Lopt2
	cmplwi %r0,3
	beq .Lopt3
	cmplwi %r0,4
	beq .Lopt4
	b .Lerased
.Lopt1:
	bl mnDataDel_8024E940
	b .Lerased
.Lopt2:
	DELETED_LOOK 2, 0x60
	bl gmMainLib_8015EEC8
	bl gm_801729EC
	bl lbCardGame_SaveChanges
	b .Lerased
.Lopt3:
	DELETED_LOOK 3, 0x58
	bl gmMainLib_8015F150
	bl gmMainLib_8015F260
	bl gm_801729EC
	bl lbCardGame_SaveChanges
	b .Lerased
.Lopt4:
	DELETED_LOOK 4, 0x50
	bl Toy_80311960
	bl gmMainLib_8015F4BC
	bl gm_80174238
	bl gm_801729EC
	bl lbCardGame_SaveChanges
.Lerased:
	li %r3,0xBE
	li %r4,0x7F
	li %r5,0x40
	bl lbAudioAx_800237A8
	b .Lclose
.Lno:
	li %r3,0
	bl lbAudioAx_80024030
.Lclose:
	li %r0,0
	stb %r0,1(%r31)
	REMOVE_RUNNING
	SWITCH_TO fn_8024F840
	b .Lexit
.Lback:
	andi. %r0,%r29,0x20
	beq .Lswitch
	li %r3,0
	bl lbAudioAx_80024030
	SET_LOCK 5
	li %r0,0
	stb %r0,1(%r31)
	REMOVE_RUNNING
	SWITCH_TO fn_8024F840
	b .Lexit
.Lswitch:
	andi. %r0,%r29,0x0C
	beq .Lexit
	li %r3,2
	bl lbAudioAx_80024030
	lbz %r0,2(%r31)
	cmplwi %r0,0
	li %r0,0
	bne 1f
	li %r0,1
1:	stb %r0,2(%r31)
.Lexit:
	lwz %r29,156(%r1)
	lwz %r30,160(%r1)
	lwz %r31,164(%r1)
	lfd %f31,168(%r1)
	lfd %f30,144(%r1)
	lwz %r0,180(%r1)
	mtlr %r0
	addi %r1,%r1,176
	blr
	.balign 4
ONE:	.float 1.0
CONSTS:	.float 250.0, 5.0, 0.05
